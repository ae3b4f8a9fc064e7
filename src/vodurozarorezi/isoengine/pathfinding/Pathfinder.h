// Routes between two cells of one collision grid: a breadth-first wave in which straight and
// diagonal steps cost the same, reduced to the cells where the route turns.
//
// The grid ([column][row], 0 free, 1 blocked) is shared, not copied: cells that objects block
// or free count in the very next search. A cell outside the grid counts as blocked, so no
// index ever leaves it, whatever start and end a caller passes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/Point.h"

namespace vodurozarorezi::isoengine::pathfinding {

class Pathfinder {
 public:
  using Grid = std::vector<std::vector<std::int32_t>>;
  using Point = platform::display::Point;

  // Shares m, which must outlive the finder (or be replaced by another loadMap, or unloaded);
  // dimensionX is its number of columns, dimensionY the length of its first column. Columns
  // shorter than that are blocked beyond their end.
  void loadMap(const Grid& m);
  void unloadMap();
  bool HasMap() const { return map != nullptr; }

  // The route from start (excluded) to end (included): never empty, its last cell is the end.
  // A blocked end becomes the nearest free cell on the line back to the start (the start itself
  // when there is none); an unreachable end gives [end]. An end outside the grid is first
  // brought to the nearest cell of the grid, and so is a start; without a grid the route is
  // [end]. Cells are points with whole coordinates: x the column, y the row.
  std::vector<Point> getPath(Point startPoint, Point endPoint, bool diag = true);

  void Dispose() {}

  std::int32_t DimensionX() const { return dimensionX; }
  std::int32_t DimensionY() const { return dimensionY; }

 private:
  struct Cell {
    std::int32_t x, y;
    bool operator==(const Cell&) const = default;
  };

  bool Inside(Cell c) const;
  // Blocked or outside the grid: value 1, or no cell there.
  bool Blocked(Cell c) const;
  bool Free(Cell c) const;
  std::int32_t& Wave(Cell c) { return tmpMap[static_cast<std::size_t>(c.x) * dimensionY + c.y]; }
  Cell Clamp(Point p) const;
  Cell NearestFreeTowards(Cell start, Cell end) const;
  // The wave number at which the end was reached, or 0 when it was not.
  std::int32_t Search(Cell start);
  // Fills pathArr with the cells from the start to the cell before the end; false when the trace
  // breaks.
  bool TraceBack(Cell end, std::int32_t wave);
  int NeighbourCount() const { return diagonal ? 8 : 4; }

  const Grid* map = nullptr;
  std::vector<std::int32_t> tmpMap;
  std::vector<Cell> pathArr;
  bool diagonal = true;
  std::vector<Cell> previousPoints;
  std::vector<Cell> nextPoints;
  std::int32_t dimensionX = 0;
  std::int32_t dimensionY = 0;
};

}  // namespace vodurozarorezi::isoengine::pathfinding
