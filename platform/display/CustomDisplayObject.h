// A hook for drawing of its own: the callback draws through the painter in this object's space.
// While `enabled` is off it draws nothing. Bounds and hit area are the rectangle it declares.
#pragma once

#include <functional>

#include "platform/display/DisplayObject.h"
#include "platform/display/Painter.h"

namespace platform::display {

class CustomDisplayObject : public DisplayObject {
 public:
  using DrawCallback = std::function<void(Painter& painter, CustomDisplayObject& self)>;

  CustomDisplayObject(Rectangle bounds, DrawCallback draw);

  bool enabled = true;
  Rectangle localBounds;

  Rectangle BoundsIn(const Matrix& toSpace) const override;
  std::shared_ptr<DisplayObject> HitTest(const Point& local) override;
  void Render(Painter& painter) override;
  void Dispose() override;

 private:
  DrawCallback draw;
};

}  // namespace platform::display
