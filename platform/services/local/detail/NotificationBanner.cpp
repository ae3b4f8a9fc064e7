// Lays out the notification strip.
#include "platform/services/local/detail/NotificationBanner.h"

#include <algorithm>

#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/services/local/detail/OverlayWidgets.h"

namespace platform::services::local {

// Builds a strip centred near the top of the layer and calls onTap when a touch on it ends. It
// sets its own x and y, so it must be added to a parent whose origin is the layer's corner.
// Neither a tap nor the passing of time removes it here; that is up to the owner.
NotificationBanner::NotificationBanner(double layerWidth, const std::string& title, const std::string& message,
                                       std::function<void()> onTap) {
  name = "banner";
  // A 1024 wide layer gives a 900 wide strip at x = 62; a 480 wide one gives 460 at x = 10.
  double w = std::min(layerWidth - 20, 900.0);
  x = (layerWidth - w) / 2;
  y = 10;
  AddChild(MakePanel(w, 96, 0xFFFFFF));
  auto icon = std::make_shared<display::Quad>(56, 56, 0xF2994A);
  icon->x = 20;
  icon->y = 20;
  AddChild(icon);
  auto titleLabel = MakeLabel(w - 110, 40, title, 24, OverlayColors::TEXT, display::HAlign::Left);
  titleLabel->x = 92;
  titleLabel->y = 8;
  AddChild(titleLabel);
  auto messageLabel = MakeLabel(w - 110, 44, message, 18, OverlayColors::MUTED, display::HAlign::Left);
  messageLabel->x = 92;
  messageLabel->y = 46;
  AddChild(messageLabel);
  AddEventListener(display::TouchEvent::TOUCH, [this, onTap = std::move(onTap)](core::Event& e) {
    auto* touches = dynamic_cast<display::TouchEvent*>(&e);
    if (touches != nullptr && touches->GetTouch(this, display::TouchPhase::Ended) != nullptr && onTap) onTap();
  });
}

}  // namespace platform::services::local
