// A rectangle of colour, one colour for the whole quad or one per corner (0 top left, 1 top
// right, 2 bottom left, 3 bottom right). Colours are 0xRRGGBB; each corner has its own alpha too.
#pragma once

#include <array>
#include <cstdint>

#include "platform/display/DisplayObject.h"

namespace platform::display {

class Quad : public DisplayObject {
 public:
  Quad(double width, double height, std::uint32_t color = 0xFFFFFF);

  // The colour of corner 0; setting it colours every corner.
  std::uint32_t Color() const { return colors[0]; }
  void SetColor(std::uint32_t color);
  std::uint32_t VertexColor(int corner) const;
  void SetVertexColor(int corner, std::uint32_t color);
  double VertexAlpha(int corner) const;
  void SetVertexAlpha(int corner, double value);

  // The untransformed size of the quad (its local rectangle is 0, 0, width, height).
  double QuadWidth() const { return quadWidth; }
  double QuadHeight() const { return quadHeight; }
  void Resize(double width, double height);

  Rectangle BoundsIn(const Matrix& toSpace) const override;
  std::shared_ptr<DisplayObject> HitTest(const Point& local) override;
  void Render(Painter& painter) override;

 protected:
  // The four corners in local space, in corner order.
  virtual std::array<Point, 4> Corners() const;
  std::array<std::uint32_t, 4> colors;
  std::array<double, 4> alphas{1, 1, 1, 1};
  double quadWidth;
  double quadHeight;
};

}  // namespace platform::display
