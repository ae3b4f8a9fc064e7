// The stage: logical size, enter-frame delivery and the hit test that falls back on itself.
#include "platform/display/Stage.h"

#include <vector>

#include "platform/display/DisplayEvent.h"

namespace platform::display {
namespace {
// Delivers the stage's frame and resize events and answers hit tests. AdvanceTime has
// CollectListeners walk the tree, parents before children, and dispatches only once the list is
// complete, so handlers may change the tree without upsetting the walk.
void CollectListeners(DisplayObject& o, std::vector<std::shared_ptr<DisplayObject>>& out) {
  if (o.HasEventListener(DisplayEvent::ENTER_FRAME)) out.push_back(o.shared_from_this());
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
    for (const auto& child : c->Children()) CollectListeners(*child, out);
}
}  // namespace

Stage::Stage(double stageWidth, double stageHeight, std::uint32_t color)
    : color(color), stageWidth(stageWidth), stageHeight(stageHeight) {}

void Stage::SetStageSize(double width, double height) {
  if (width == stageWidth && height == stageHeight) return;
  // Both fields are stored before the event goes out, so listeners read the new size.
  stageWidth = width;
  stageHeight = height;
  DispatchEventWith(DisplayEvent::RESIZE);
}

void Stage::AdvanceTime(double passedMs) {
  std::vector<std::shared_ptr<DisplayObject>> listeners;
  CollectListeners(*this, listeners);
  for (auto& o : listeners) {
    // An earlier handler may have disposed this object; the snapshot's shared pointer keeps it in
    // memory, but it gets no event.
    if (o->IsDisposed()) continue;
    core::FrameEvent e(passedMs);
    o->DispatchEvent(e);
  }
}

std::shared_ptr<DisplayObject> Stage::HitTest(const Point& local) {
  if (!visible || !touchable) return nullptr;
  // The far edges count as inside.
  if (local.x < 0 || local.x > stageWidth || local.y < 0 || local.y > stageHeight) return nullptr;
  if (auto hit = DisplayObjectContainer::HitTest(local)) return hit;
  return shared_from_this();
}

}  // namespace platform::display
