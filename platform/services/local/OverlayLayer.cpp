// Keeps the overlay panels above the game.
#include "platform/services/local/OverlayLayer.h"

namespace platform::services::local {

// The parent is held weakly, so the layer does not keep the stage alive. The root joins it only at
// the first Show.
OverlayLayer::OverlayLayer(std::shared_ptr<display::DisplayObjectContainer> parentContainer, double w, double h,
                           AnswerQueue& q)
    : parent(parentContainer), queue(q), width(w), height(h) {
  root->name = "services.overlays";
}

OverlayLayer::~OverlayLayer() { root->RemoveFromParent(true); }

void OverlayLayer::Show(const std::shared_ptr<display::DisplayObject>& panel) {
  if (!panel) return;
  // Adding the root again on each Show moves it above children the game has added since.
  if (auto p = parent.lock()) p->AddChild(root);
  root->AddChild(panel);
}

void OverlayLayer::Hide(const std::shared_ptr<display::DisplayObject>& panel) {
  // Panels not on this layer are ignored, so hiding one twice queues a single disposal.
  if (!panel || panel->Parent() != root.get()) return;
  root->RemoveChild(panel.get());
  queue.Post(life.GetWatch(), 0, [panel] { panel->Dispose(); });
}

bool OverlayLayer::IsShown(const display::DisplayObject* panel) const {
  return panel != nullptr && panel->Parent() == root.get();
}

}  // namespace platform::services::local
