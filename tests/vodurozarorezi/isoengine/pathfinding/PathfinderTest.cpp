// Routes on small collision grids: shortest in steps with diagonals allowed, reduced to corners.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "vodurozarorezi/isoengine/pathfinding/Pathfinder.h"

namespace vodurozarorezi::isoengine::pathfinding {
namespace {

using Point = platform::display::Point;

// Joins the cells in route order into one string, so a single comparison checks both the cells and
// their order. Default stream formatting prints a whole double without a decimal point: the cell
// (2, 0) becomes "(2,0)".
std::string Text(const std::vector<Point>& route) {
  std::ostringstream out;
  for (const Point& p : route) out << "(" << p.x << "," << p.y << ")";
  return out.str();
}

// Builds a grid with nothing blocked. The outer index is the column and the inner one the row, so
// a cell is grid[x][y]; 0 is free and 1 is blocked.
Pathfinder::Grid Free(int columns, int rows) {
  return Pathfinder::Grid(static_cast<std::size_t>(columns),
                          std::vector<std::int32_t>(static_cast<std::size_t>(rows), 0));
}

// Each row gives blocked cells, a start, an end and the expected text. An expected route leaves
// out the start, drops cells inside a straight run and keeps the last cell before the end: (0,0)
// to (3,0) passes (1,0) and (2,0) but reads "(2,0)(3,0)". Where the route has nowhere to go, it is
// a single cell.
TEST(PathfinderTest, RoutesOnSmallGrids) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct Case {
    const char* what;
    int size;
    std::vector<Point> blocked;
    Point start, end;
    bool diag;
    const char* route;
  } cases[] = {
      {"a straight run", 6, {}, {0, 0}, {3, 0}, true, "(2,0)(3,0)"},
      {"a diagonal run", 6, {}, {0, 0}, {3, 3}, true, "(2,2)(3,3)"},
      {"diagonal, then straight", 6, {}, {0, 0}, {4, 2}, true, "(2,2)(3,2)(4,2)"},
      {"without diagonal steps", 6, {}, {0, 0}, {2, 2}, false, "(0,2)(1,2)(2,2)"},
      {"neighbours", 6, {}, {1, 1}, {2, 2}, true, "(2,2)"},
      {"start and end the same", 6, {}, {2, 2}, {2, 2}, true, "(2,2)"},
      {"a blocked end moves toward the start", 6, {{4, 0}}, {0, 0}, {4, 0}, true, "(2,0)(3,0)"},
      {"no free cell back to the start", 6, {{1, 0}, {2, 0}, {3, 0}}, {0, 0}, {3, 0}, true, "(0,0)"},
      // Half a cell back at a time: (2, 3) at d = 3.47, then (1, 3) at d = 2.97 (whole cells would
      // skip it for (1, 2)).
      {"a blocked end backs off half a cell at a time", 6, {{2, 4}, {2, 3}}, {0, 0}, {2, 4}, true, "(1,1)(1,2)(1,3)"},
      {"an end walled in is unreachable",
       6,
       {{3, 1}, {3, 2}, {3, 3}, {4, 1}, {4, 3}, {5, 1}, {5, 2}, {5, 3}},
       {0, 0},
       {4, 2},
       true,
       "(4,2)"},
      {"a diagonal passes between two blocked cells", 6, {{1, 0}, {0, 1}}, {0, 0}, {2, 2}, true, "(1,1)(2,2)"},
      {"round a wall", 6, {{2, 0}, {2, 1}, {2, 2}}, {0, 0}, {4, 0}, true, "(1,1)(1,2)(2,3)(4,1)(4,0)"},
      {"round a wall without diagonals", 6, {{2, 0}, {2, 1}, {2, 2}}, {0, 0}, {4, 0}, false, "(0,3)(3,3)(3,0)(4,0)"},
      {"through the last row",
       5,
       {{3, 0}, {3, 1}, {3, 2}, {3, 3}},
       {1, 1},
       {4, 1},
       true,
       "(2,2)(2,3)(3,4)(4,3)(4,2)(4,1)"},
      {"a blocked start is searched from all the same", 6, {{0, 0}}, {0, 0}, {3, 0}, true, "(2,0)(3,0)"},
      // Cells from outside (a tap, a path, the other device) never leave the grid.
      {"an end beyond the grid comes to its edge", 6, {}, {0, 0}, {9, 0}, true, "(4,0)(5,0)"},
      {"an end far beyond the grid", 6, {}, {0, 0}, {-1e9, 3e9}, true, "(0,4)(0,5)"},
      {"a start beyond the grid", 6, {}, {-4, -4}, {3, 0}, true, "(2,0)(3,0)"},
      {"a blocked end at the grid's edge moves inward", 6, {{5, 5}}, {0, 0}, {7, 7}, true, "(3,3)(4,4)"},
      {"a start that is no number", 6, {}, {inf, std::nan("")}, {0, 2}, true, "(0,1)(0,2)"},
  };
  for (const Case& c : cases) {
    Pathfinder::Grid grid = Free(c.size, c.size);
    // Blocked cells index the grid directly, unlike start and end, so a table row must keep them
    // within 0 to size - 1.
    for (const Point& b : c.blocked) grid[static_cast<std::size_t>(b.x)][static_cast<std::size_t>(b.y)] = 1;
    Pathfinder finder;
    // The finder goes on reading this grid after loading, so the grid has to live until the last
    // getPath.
    finder.loadMap(grid);
    EXPECT_EQ(Text(finder.getPath(c.start, c.end, c.diag)), c.route) << c.what;
  }
}

// The grid is loaded once and then edited in place, as a map does when objects come and go. With
// (1,0) blocked the route dips through (1,1), still three steps; freeing the cell brings back the
// first route.
TEST(PathfinderTest, TheSharedGridCountsAtTheNextSearch) {
  Pathfinder::Grid grid = Free(6, 6);
  Pathfinder finder;
  finder.loadMap(grid);
  EXPECT_EQ(Text(finder.getPath({0, 0}, {3, 0})), "(2,0)(3,0)");
  grid[1][0] = 1;  // an object blocks its cell
  EXPECT_EQ(Text(finder.getPath({0, 0}, {3, 0})), "(1,1)(2,0)(3,0)");
  grid[1][0] = 0;
  EXPECT_EQ(Text(finder.getPath({0, 0}, {3, 0})), "(2,0)(3,0)");
}

// Covers a finder with no grid, an empty one, columns of unequal length and a grid that gains a
// column after loading.
TEST(PathfinderTest, OddGridsAreSafe) {
  Pathfinder finder;
  EXPECT_EQ(Text(finder.getPath({0, 0}, {3, 2})), "(3,2)") << "no grid: walk straight to the end";
  Pathfinder::Grid empty;
  finder.loadMap(empty);
  EXPECT_EQ(Text(finder.getPath({0, 0}, {3, 2})), "(3,2)");
  // Columns shorter than the first are blocked beyond their end.
  Pathfinder::Grid ragged = {{0, 0, 0}, {0}, {0, 0, 0}};
  finder.loadMap(ragged);
  // The height is taken from the first column, although column 1 has a single cell.
  EXPECT_EQ(finder.DimensionY(), 3);
  // Column 1 is open only at row 0, so the way from (0,2) to (2,2) has to climb to (1,0) and come
  // down again.
  EXPECT_EQ(Text(finder.getPath({0, 2}, {2, 2})), "(0,1)(1,0)(2,1)(2,2)");
  // A grid that grew after loading is measured again.
  Pathfinder::Grid growing = Free(2, 2);
  finder.loadMap(growing);
  growing.push_back(std::vector<std::int32_t>(2, 0));
  // Column 2 exists only since the push_back. Measured at the old size, the end would be pulled
  // back to column 1.
  EXPECT_EQ(Text(finder.getPath({0, 0}, {2, 0})), "(1,0)(2,0)");
}

}  // namespace
}  // namespace vodurozarorezi::isoengine::pathfinding
