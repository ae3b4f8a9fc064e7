// A display object whose size is its own width and height (not a scale of its content): bounds
// and hit test cover that rectangle.
#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"

namespace platform::display {

class SizedDisplayObject : public DisplayObject {
 public:
  double Width() const override { return width; }
  void SetWidth(double value) override { width = value; }
  double Height() const override { return height; }
  void SetHeight(double value) override { height = value; }
  void SetSize(double w, double h) {
    width = w;
    height = h;
  }

  Rectangle BoundsIn(const Matrix& toSpace) const override {
    return toSpace.TransformRect(Rectangle{0, 0, width, height});
  }
  std::shared_ptr<DisplayObject> HitTest(const Point& local) override {
    if (!visible || !touchable) return nullptr;
    return Rectangle{0, 0, width, height}.Contains(local) ? shared_from_this() : nullptr;
  }

 protected:
  SizedDisplayObject(double width, double height) : width(width), height(height) {}

  double width;
  double height;
};

}  // namespace platform::display
