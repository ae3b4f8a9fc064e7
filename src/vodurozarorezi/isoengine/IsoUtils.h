// The isometric engine's coordinate conversions, targeting distances and depth sort.
//
// Three spaces, all in map pixels: the flat plane of square cells (x along the columns, y along
// the rows, each cell TileWidth on a side), tile indices (flat / TileWidth, floored or kept real)
// and isometric map space, the local coordinates of the map display: X = x - y,
// Y = (x + y) / angle. Callers pass the map's TileAngle and TileWidth. The two projections are
// inverses only for the angle 2, the only one maps are loaded with.
//
// Sections: conversions | distances | builder grid | depth sort
#pragma once

#include <cmath>
#include <memory>
#include <optional>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Point.h"
#include "platform/display/Shape.h"

namespace vodurozarorezi::isoengine {

class IsoUtils {
 public:
  using Point = platform::display::Point;

  // --- conversions (in place) ---
  // (x, y) -> (x - y, (x + y) / angle).
  static void cartToIso(Point& pt, double angle);
  // (X, Y) -> ((2Y + X) / angle, (2Y - X) / angle).
  static void isoToCart(Point& pt, double angle);
  // Whole tile indices, floored toward minus infinity.
  static void getTileIndices(Point& pt, double tileWidth);
  static void getRealTileIndices(Point& pt, double tileWidth);
  // The flat top-left corner of a cell.
  static void get2dFromTileIndices(Point& pt, double tileWidth);

  // --- distances ---
  static double PointDistanceFast(const Point& p1, const Point& p2);
  // The targeting distance of two map objects: from (x, PositionCenter.y) less AddPos of each
  // (object1's `center` instead, when useCenter is set and it has one), the Euclidean distance
  // less hitRange, weighted from 1 for a horizontal gap to 2 for a vertical one. Negative when
  // the hit ranges overlap. An object is anything with the members x, PositionCenter (a point),
  // center (an optional point) and AddPos (a point), as the movable map object has them.
  template <class A, class B>
  static double DistanceIsometric(const A& object1, const B& object2, bool useCenter = false, double hitRange = 0) {
    Point p1{object1.x, object1.PositionCenter.y};
    if (useCenter && object1.center) p1 = *object1.center;
    const Point p2{object2.x, object2.PositionCenter.y};
    return Weighted(p1 - object1.AddPos, p2 - object2.AddPos, hitRange);
  }
  // The same measure on two plain points.
  static double DistanceIsometricPoint(const Point& point1, const Point& point2);

  // --- builder grid ---
  // White lines 2 px wide along every column and row edge of the flat plane, at their map-space
  // images, and a coloured dot at each map corner (the map builder's view; the game shows none).
  static std::shared_ptr<platform::display::Shape> createIsoGrid(int cols, int rows, double tileWidth,
                                                                 double tileHeight, double tileAngle);

  // --- depth sort (IsoUtilsSort.cpp) ---
  // Comparators: -1, 0 or 1 by y, then x / by IsoDepth of sortable displays.
  static int SortOnY(const platform::display::DisplayObject& a, const platform::display::DisplayObject& b);
  static int SortOnIsoDepth(const platform::display::DisplayObject& a, const platform::display::DisplayObject& b);
  // Orders a layer's children so that nearer things cover farther ones: a y-sort, then a
  // depth-first numbering in which every child comes after each child whose depth box lies
  // behind it (b.minX < a.maxX and b.minY < a.maxY), then a sort by that number. Children that
  // are not sortable displays (IsoSprite, IsoImage) take no part in the boxes and go below the
  // others, in their y order. Allocates nothing once the layer has been sorted with as many
  // children. Not re-entrant: its scratch lists are the class's.
  static void SortLayer(platform::display::DisplayObjectContainer& layer);

 private:
  static double Weighted(const Point& p1, const Point& p2, double hitRange);
};

}  // namespace vodurozarorezi::isoengine
