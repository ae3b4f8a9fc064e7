// Simple filled vector shapes, kept as coloured triangles: rectangles, ellipses, polygons, rings
// and arcs (inner radius, number of sides, start and end angle) and lines with a thickness.
// Angles are radians, clockwise from the positive x axis.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform::display {

class Shape : public DisplayObject {
 public:
  Shape() = default;

  void Clear();
  void DrawRect(double x, double y, double width, double height, std::uint32_t color, double alpha = 1);
  void DrawEllipse(double centerX, double centerY, double radiusX, double radiusY, std::uint32_t color,
                   double alpha = 1, int sides = 32);
  // A convex or concave simple polygon (triangulated by ear clipping).
  void DrawPolygon(std::span<const Point> points, std::uint32_t color, double alpha = 1);
  // A ring segment between innerRadius and radius (innerRadius 0: a pie slice; a full turn: a
  // ring or a disc).
  void DrawArc(double centerX, double centerY, double radius, double innerRadius, double startAngle, double endAngle,
               std::uint32_t color, double alpha = 1, int sides = 32);
  void DrawLine(double x1, double y1, double x2, double y2, double thickness, std::uint32_t color, double alpha = 1);

  std::size_t TriangleCount() const { return indices.size() / 3; }

  Rectangle BoundsIn(const Matrix& toSpace) const override;
  // Hits inside any triangle.
  std::shared_ptr<DisplayObject> HitTest(const Point& local) override;
  void Render(Painter& painter) override;

 private:
  struct Part {
    std::uint32_t color;
    double alpha;
    std::size_t firstIndex;
    std::size_t indexCount;
  };
  void AddPart(std::uint32_t color, double alpha, std::size_t firstIndex);
  std::vector<Point> points;
  std::vector<std::uint16_t> indices;
  std::vector<Part> parts;
};

}  // namespace platform::display
