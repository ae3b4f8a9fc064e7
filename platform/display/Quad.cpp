// A rectangle of colour with a colour and alpha per corner.
#include "platform/display/Quad.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/Painter.h"

namespace platform::display {
namespace {
// Guards the corner accessors before they index, because operator[] on std::array does no range
// check of its own.
void CheckCorner(int corner) {
  if (corner < 0 || corner > 3) throw std::out_of_range("display: a quad corner is 0..3");
}
}  // namespace

// Alphas aren't set here, so they keep the header's 1 and a new quad starts opaque.
Quad::Quad(double width, double height, std::uint32_t color)
    : colors{color, color, color, color}, quadWidth(width), quadHeight(height) {}

void Quad::SetColor(std::uint32_t color) { colors.fill(color); }

std::uint32_t Quad::VertexColor(int corner) const {
  CheckCorner(corner);
  return colors[corner];
}

void Quad::SetVertexColor(int corner, std::uint32_t color) {
  CheckCorner(corner);
  colors[corner] = color;
}

double Quad::VertexAlpha(int corner) const {
  CheckCorner(corner);
  return alphas[corner];
}

void Quad::SetVertexAlpha(int corner, double value) {
  CheckCorner(corner);
  alphas[corner] = value;
}

void Quad::Resize(double width, double height) {
  quadWidth = width;
  quadHeight = height;
}

std::array<Point, 4> Quad::Corners() const {
  return {Point{0, 0}, Point{quadWidth, 0}, Point{0, quadHeight}, Point{quadWidth, quadHeight}};
}

namespace {
// Corners 0 and 3 are diagonal opposites, so they alone span an axis-aligned quad; an override of
// Corners has to keep that. Min and max keep the size non-negative: a width of -10 gives l = -10,
// r = 0 and a width of 10.
Rectangle CornerRect(const std::array<Point, 4>& c) {
  double l = std::min(c[0].x, c[3].x), r = std::max(c[0].x, c[3].x);
  double t = std::min(c[0].y, c[3].y), b = std::max(c[0].y, c[3].y);
  return {l, t, r - l, b - t};
}
}  // namespace

Rectangle Quad::BoundsIn(const Matrix& toSpace) const { return toSpace.TransformRect(CornerRect(Corners())); }

// Contains leaves out the right and bottom edges, so a quad 100 wide is hit at x = 0 but not at x
// = 100. A hit needs the quad to be owned by a shared_ptr for shared_from_this.
std::shared_ptr<DisplayObject> Quad::HitTest(const Point& local) {
  if (!visible || !touchable) return nullptr;
  return CornerRect(Corners()).Contains(local) ? shared_from_this() : nullptr;
}

void Quad::Render(Painter& painter) {
  static const std::array<Point, 4> noUv{};
  painter.DrawQuad(Corners(), noUv, colors, alphas, nullptr);
}

}  // namespace platform::display
