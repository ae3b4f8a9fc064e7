// A display object that draws through a callback.
#include "platform/display/CustomDisplayObject.h"

namespace platform::display {

// Lets a callback do the drawing while a declared rectangle answers for bounds and hits, so the
// two agree only if the callback stays inside it.
CustomDisplayObject::CustomDisplayObject(Rectangle bounds, DrawCallback draw)
    : localBounds(bounds), draw(std::move(draw)) {}

Rectangle CustomDisplayObject::BoundsIn(const Matrix& toSpace) const { return toSpace.TransformRect(localBounds); }

std::shared_ptr<DisplayObject> CustomDisplayObject::HitTest(const Point& local) {
  // `enabled` is not consulted here: a switched-off object can still be hit.
  if (!visible || !touchable) return nullptr;
  return localBounds.Contains(local) ? shared_from_this() : nullptr;
}

void CustomDisplayObject::Render(Painter& painter) {
  if (enabled && draw && !IsDisposed()) draw(painter, *this);
}

void CustomDisplayObject::Dispose() {
  // Dropping the callback also releases whatever it captured.
  draw = nullptr;
  DisplayObject::Dispose();
}

}  // namespace platform::display
