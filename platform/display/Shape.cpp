// Vector shapes turned into coloured triangles.
#include "platform/display/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/display/Painter.h"

namespace platform::display {
namespace {
// Builds filled shapes as one indexed triangle list, then draws, measures and hit-tests them from
// it. A Draw method appends vertices to points and index triples to indices, then closes with
// AddPart, which ties that index range to one colour and alpha. Indices are 16-bit, so a shape
// that would take the total past 60000 points is dropped whole, before anything is stored.
// BoundsIn reads the points, HitTest the triangles, and Render sends one DrawTriangles call per
// part in the order added.
constexpr std::size_t MAX_POINTS = 60000;
constexpr double TWO_PI = 2 * std::numbers::pi;

// Twice the signed area of the triangle o, a, b. The sign gives the turn direction and 0 means the
// three are collinear: (0,0), (1,0), (0,1) gives 1.
double Cross(const Point& o, const Point& a, const Point& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// A point is outside only when the edge tests disagree in sign, so either winding works and a
// point on an edge counts as inside.
bool InTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
  double d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
  bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}
}  // namespace

void Shape::Clear() {
  points.clear();
  indices.clear();
  parts.clear();
}

// Must run after the shape's indices are pushed, because the count is whatever lies between
// firstIndex and the current end.
void Shape::AddPart(std::uint32_t color, double alpha, std::size_t firstIndex) {
  parts.push_back(Part{color, alpha, firstIndex, indices.size() - firstIndex});
}

void Shape::DrawRect(double x, double y, double width, double height, std::uint32_t color, double alpha) {
  if (points.size() + 4 > MAX_POINTS) return;
  // Both offsets have to be read before anything is appended; base turns the shape's own vertex
  // numbers into positions in the shared points.
  auto base = static_cast<std::uint16_t>(points.size());
  std::size_t first = indices.size();
  points.insert(points.end(), {Point{x, y}, Point{x + width, y}, Point{x, y + height}, Point{x + width, y + height}});
  // The two triangles share the diagonal between corners 1 and 2. With 10 points already stored
  // the second one becomes 11, 13, 12.
  for (int i : {0, 1, 2, 1, 3, 2}) indices.push_back(static_cast<std::uint16_t>(base + i));
  AddPart(color, alpha, first);
}

void Shape::DrawEllipse(double cx, double cy, double rx, double ry, std::uint32_t color, double alpha, int sides) {
  sides = std::clamp(sides, 3, 1024);
  if (points.size() + sides + 1 > MAX_POINTS) return;
  auto base = static_cast<std::uint16_t>(points.size());
  std::size_t first = indices.size();
  points.push_back({cx, cy});
  for (int i = 0; i < sides; ++i) {
    double a = TWO_PI * i / sides;
    points.push_back({cx + std::cos(a) * rx, cy + std::sin(a) * ry});
  }
  for (int i = 0; i < sides; ++i) {
    indices.push_back(base);
    indices.push_back(static_cast<std::uint16_t>(base + 1 + i));
    // The modulo closes the fan: with 32 sides the last triangle joins rim vertex 31 back to rim
    // vertex 0.
    indices.push_back(static_cast<std::uint16_t>(base + 1 + (i + 1) % sides));
  }
  AddPart(color, alpha, first);
}

void Shape::DrawPolygon(std::span<const Point> poly, std::uint32_t color, double alpha) {
  std::size_t n = poly.size();
  if (n < 3 || points.size() + n > MAX_POINTS) return;
  auto base = static_cast<std::uint16_t>(points.size());
  std::size_t first = indices.size();
  points.insert(points.end(), poly.begin(), poly.end());
  double area = 0;
  for (std::size_t i = 0; i < n; ++i) area += Cross({0, 0}, poly[i], poly[(i + 1) % n]);
  // The sum is twice the signed area, 2 for the unit square (0,0), (1,0), (1,1), (0,1).
  // Multiplying by orient makes a convex corner positive whichever way the caller wound the
  // polygon.
  double orient = area >= 0 ? 1 : -1;
  // Positions in poly of the vertices not yet cut off, kept in outline order.
  std::vector<std::size_t> rest(n);
  for (std::size_t i = 0; i < n; ++i) rest[i] = i;
  // Ear clipping; a polygon that is not simple stops clipping when no ear is left.
  while (rest.size() > 3) {
    bool clipped = false;
    for (std::size_t k = 0; k < rest.size(); ++k) {
      // Adding the size before subtracting 1 keeps the unsigned index from wrapping below zero at
      // k = 0.
      std::size_t ia = rest[(k + rest.size() - 1) % rest.size()], ib = rest[k], ic = rest[(k + 1) % rest.size()];
      // Reflex and collinear corners cannot be ears.
      if (Cross(poly[ia], poly[ib], poly[ic]) * orient <= 0) continue;
      bool inside = false;
      for (std::size_t j : rest)
        if (j != ia && j != ib && j != ic && InTriangle(poly[j], poly[ia], poly[ib], poly[ic])) inside = true;
      if (inside) continue;
      for (std::size_t i : {ia, ib, ic}) indices.push_back(static_cast<std::uint16_t>(base + i));
      // Only the ear's tip leaves the outline. Positions in rest shift after this, so the search
      // starts over from the first corner.
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
      clipped = true;
      break;
    }
    // Without this exit the outer loop would never end. Triangles already cut are kept.
    if (!clipped) break;
  }
  if (rest.size() == 3)
    for (std::size_t i : rest) indices.push_back(static_cast<std::uint16_t>(base + i));
  AddPart(color, alpha, first);
}

void Shape::DrawArc(double cx, double cy, double radius, double innerRadius, double startAngle, double endAngle,
                    std::uint32_t color, double alpha, int sides) {
  sides = std::clamp(sides, 3, 1024);
  double sweep = std::clamp(endAngle - startAngle, -TWO_PI, TWO_PI);
  // The side count is for a full turn and shrinks with the sweep: 32 sides over a quarter turn
  // give 8 segments.
  int segments = std::max(1, static_cast<int>(std::ceil(sides * std::abs(sweep) / TWO_PI)));
  innerRadius = std::clamp(innerRadius, 0.0, radius);
  if (points.size() + 2 * (segments + 1) + 1 > MAX_POINTS) return;
  auto base = static_cast<std::uint16_t>(points.size());
  std::size_t first = indices.size();
  // One more vertex pair than segments, since a full turn does not reuse its first pair. Outer
  // vertices take even offsets, inner ones odd.
  for (int i = 0; i <= segments; ++i) {
    double a = startAngle + sweep * i / segments;
    points.push_back({cx + std::cos(a) * radius, cy + std::sin(a) * radius});
    points.push_back({cx + std::cos(a) * innerRadius, cy + std::sin(a) * innerRadius});
  }
  for (int i = 0; i < segments; ++i) {
    auto o0 = static_cast<std::uint16_t>(base + 2 * i), i0 = static_cast<std::uint16_t>(o0 + 1);
    auto o1 = static_cast<std::uint16_t>(o0 + 2), i1 = static_cast<std::uint16_t>(o0 + 3);
    // With base 0, segment 1 uses 2, 3, 4, 5 and yields the triangles 2, 4, 3 and 4, 5, 3.
    indices.insert(indices.end(), {o0, o1, i0, o1, i1, i0});
  }
  AddPart(color, alpha, first);
}

void Shape::DrawLine(double x1, double y1, double x2, double y2, double thickness, std::uint32_t color, double alpha) {
  double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
  // A line of zero length has no direction, and the next step divides by the length.
  if (len == 0 || points.size() + 4 > MAX_POINTS) return;
  // The normal scaled to half the thickness: from (0,0) to (10,0) with thickness 4 the offset is 2
  // in y, so the quad spans -2 to 2.
  double nx = -dy / len * thickness / 2, ny = dx / len * thickness / 2;
  auto base = static_cast<std::uint16_t>(points.size());
  std::size_t first = indices.size();
  points.insert(points.end(),
                {Point{x1 + nx, y1 + ny}, Point{x2 + nx, y2 + ny}, Point{x1 - nx, y1 - ny}, Point{x2 - nx, y2 - ny}});
  for (int i : {0, 1, 2, 1, 3, 2}) indices.push_back(static_cast<std::uint16_t>(base + i));
  AddPart(color, alpha, first);
}

Rectangle Shape::BoundsIn(const Matrix& toSpace) const {
  // An empty shape still has a place: its transformed origin, with zero size.
  if (points.empty()) {
    Point p = toSpace.TransformPoint(0, 0);
    return {p.x, p.y, 0, 0};
  }
  double l = std::numeric_limits<double>::max(), t = l, r = -l, b = -l;
  // Transforming each point, not a local box, keeps the bounds tight under rotation.
  for (const Point& p : points) {
    Point q = toSpace.TransformPoint(p);
    l = std::min(l, q.x);
    r = std::max(r, q.x);
    t = std::min(t, q.y);
    b = std::max(b, q.y);
  }
  return {l, t, r - l, b - t};
}

std::shared_ptr<DisplayObject> Shape::HitTest(const Point& local) {
  if (!visible || !touchable) return nullptr;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    if (InTriangle(local, points[indices[i]], points[indices[i + 1]], points[indices[i + 2]]))
      return shared_from_this();
  return nullptr;
}

void Shape::Render(Painter& painter) {
  for (const Part& p : parts)
    painter.DrawTriangles(points, std::span<const std::uint16_t>(indices).subspan(p.firstIndex, p.indexCount), p.color,
                          p.alpha);
}

}  // namespace platform::display
