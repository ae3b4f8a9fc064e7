// The wave search, the back-trace and the corner reduction of Pathfinder.
#include "vodurozarorezi/isoengine/pathfinding/Pathfinder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vodurozarorezi::isoengine::pathfinding {
namespace {

// Straight neighbours first; the back-trace's preferences among equal routes follow this order.
constexpr std::array<std::array<std::int32_t, 2>, 8> NEIGHBOURS{
    {{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}}};

// Finds a route over a grid by numbering cells in waves from the start until one touches the end,
// then walking the numbers back down. getPath runs the steps in order: clamp the points, pick a
// free end, Search, TraceBack, and reduce the cells to corners. They share tmpMap, where 0 is
// unvisited, the start is 1, and this negative mark, which no wave number can equal, is the end.
constexpr std::int32_t END_MARK = -1;

std::int32_t RoundHalfUp(double v) { return static_cast<std::int32_t>(std::floor(v + 0.5)); }

// Needs a size of at least 1; getPath turns empty grids away first. NaN and infinity become 0, as
// they have no integer value to convert to.
std::int32_t ClampIndex(double v, std::int32_t size) {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int32_t>(std::clamp(std::floor(v), 0.0, static_cast<double>(size - 1)));
}

}  // namespace

// Keeps a pointer to the caller's grid, not a copy, so the grid must outlive its use here. The
// first column's length sets dimensionY.
void Pathfinder::loadMap(const Grid& m) {
  map = &m;
  dimensionX = static_cast<std::int32_t>(m.size());
  dimensionY = m.empty() ? 0 : static_cast<std::int32_t>(m.front().size());
  tmpMap.assign(static_cast<std::size_t>(dimensionX) * static_cast<std::size_t>(dimensionY), 0);
}

void Pathfinder::unloadMap() {
  map = nullptr;
  dimensionX = dimensionY = 0;
  tmpMap.clear();
}

bool Pathfinder::Inside(Cell c) const {
  // The column's own length is checked too, since columns may be shorter than the first.
  return c.x >= 0 && c.y >= 0 && c.x < dimensionX && c.y < dimensionY &&
         static_cast<std::size_t>(c.y) < (*map)[static_cast<std::size_t>(c.x)].size();
}

bool Pathfinder::Blocked(Cell c) const {
  return !Inside(c) || (*map)[static_cast<std::size_t>(c.x)][static_cast<std::size_t>(c.y)] == 1;
}

// Stricter than not being Blocked: a cell holding 2, say, can be walked through but is not
// accepted as an end.
bool Pathfinder::Free(Cell c) const {
  return Inside(c) && (*map)[static_cast<std::size_t>(c.x)][static_cast<std::size_t>(c.y)] == 0;
}

Pathfinder::Cell Pathfinder::Clamp(Point p) const { return {ClampIndex(p.x, dimensionX), ClampIndex(p.y, dimensionY)}; }

Pathfinder::Cell Pathfinder::NearestFreeTowards(Cell start, Cell end) const {
  const double dx = end.x - start.x, dy = end.y - start.y;
  // With dx as the first argument, the sine gives the x part and the cosine the y part.
  const double theta = std::atan2(dx, dy);
  double d = std::hypot(dx, dy);
  Cell candidate = end;
  while (!Free(candidate) && d > 0) {
    // Backs off half a cell at a time. From (0,0) to a blocked (4,0), 3.5 rounds to (4,0) again
    // and 3 gives (3,0). If no cell on the way is free, this ends on the start.
    d -= 0.5;
    candidate = {start.x + RoundHalfUp(std::sin(theta) * d), start.y + RoundHalfUp(std::cos(theta) * d)};
  }
  return candidate;
}

// Returns the number of the cell from which the end was touched, or 0 if it can't be reached. For
// start (0,0) and end (3,0) in an open row, (1,0) gets 2, (2,0) gets 3, and 3 is returned.
std::int32_t Pathfinder::Search(Cell start) {
  previousPoints.clear();
  previousPoints.push_back(start);
  const std::int32_t maxWaves = dimensionX * dimensionY;
  for (std::int32_t wave = 1; !previousPoints.empty() && wave <= maxWaves; ++wave) {
    nextPoints.clear();
    for (const Cell p : previousPoints) {
      for (int i = 0; i < NeighbourCount(); ++i) {
        const Cell n{p.x + NEIGHBOURS[i][0], p.y + NEIGHBOURS[i][1]};
        if (Inside(n) && Wave(n) == END_MARK) return wave;
      }
      for (int i = 0; i < NeighbourCount(); ++i) {
        const Cell n{p.x + NEIGHBOURS[i][0], p.y + NEIGHBOURS[i][1]};
        // Numbering unvisited cells alone gives each its lowest step count.
        if (Inside(n) && Wave(n) == 0 && !Blocked(n)) {
          Wave(n) = wave + 1;
          nextPoints.push_back(n);
        }
      }
    }
    std::swap(previousPoints, nextPoints);
  }
  return 0;
}

// Looks for a neighbour numbered wave, then one less, down to the start's 1. In that row it
// collects (2,0), (1,0), (0,0) and turns them round; the end itself is not included.
bool Pathfinder::TraceBack(Cell end, std::int32_t wave) {
  pathArr.clear();
  Cell at = end;
  for (std::int32_t v = wave; v >= 1; --v) {
    bool stepped = false;
    for (int i = 0; i < NeighbourCount() && !stepped; ++i) {
      const Cell n{at.x + NEIGHBOURS[i][0], at.y + NEIGHBOURS[i][1]};
      if (Inside(n) && Wave(n) == v) {
        pathArr.push_back(n);
        at = n;
        stepped = true;
      }
    }
    if (!stepped) return false;
  }
  std::reverse(pathArr.begin(), pathArr.end());
  return true;
}

std::vector<Pathfinder::Point> Pathfinder::getPath(Point startPoint, Point endPoint, bool diag) {
  // tmpMap is sized by loadMap, so a grid that has changed size since must be loaded again before
  // cells are indexed.
  if (map && (static_cast<std::int32_t>(map->size()) != dimensionX ||
              (dimensionX > 0 && static_cast<std::int32_t>(map->front().size()) != dimensionY)))
    loadMap(*map);
  if (!map || dimensionX == 0 || dimensionY == 0) return {endPoint};
  diagonal = diag;
  const Cell start = Clamp(startPoint);
  Cell end = Clamp(endPoint);
  if (!Free(end)) end = NearestFreeTowards(start, end);
  const Point endCell{static_cast<double>(end.x), static_cast<double>(end.y)};
  if (end == start) return {endCell};

  std::fill(tmpMap.begin(), tmpMap.end(), 0);
  Wave(start) = 1;
  Wave(end) = END_MARK;
  const std::int32_t wave = Search(start);
  // An unreachable end gives the same answer as a neighbouring one: the end cell alone.
  if (wave == 0 || !TraceBack(end, wave)) return {endCell};

  // Corners only: the start, every cell where the step direction changes, the last cell; then
  // the start is dropped and the end appended.
  std::vector<Point> route;
  const auto step = [&](std::size_t i) {
    return Cell{pathArr[i + 1].x - pathArr[i].x, pathArr[i + 1].y - pathArr[i].y};
  };
  for (std::size_t i = 1; i < pathArr.size(); ++i) {
    const bool last = i + 1 == pathArr.size();
    // Testing last first keeps step(i) from reading past the array. Cells (0,0), (1,0), (2,0),
    // (2,1) with end (2,2) give (2,0), (2,1), (2,2).
    if (last || !(step(i - 1) == step(i)))
      route.push_back({static_cast<double>(pathArr[i].x), static_cast<double>(pathArr[i].y)});
  }
  route.push_back(endCell);
  return route;
}

}  // namespace vodurozarorezi::isoengine::pathfinding
