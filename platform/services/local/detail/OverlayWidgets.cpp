// Text, panels, shade and buttons of the overlays.
#include "platform/services/local/detail/OverlayWidgets.h"

#include "platform/display/TouchEvent.h"
#include "platform/services/local/OverlayFont.h"

namespace platform::services::local {

// Creates the parts that the overlays are assembled from, each without a parent, for the caller to
// place and add. Labels pass their text through OverlayFont and take no touches, so in a button
// the background receives the touch rather than the caption. Panels and buttons are plain sprites
// with coloured quads inside, and a button carries its own touch listener.
std::shared_ptr<display::TextField> MakeLabel(double width, double height, const std::string& text, double size,
                                              std::uint32_t color, display::HAlign align) {
  auto label = std::make_shared<display::TextField>(width, height, OverlayFont::Printable(text), OverlayFont::Ensure(),
                                                    size, color);
  label->SetHAlign(align);
  label->touchable = false;
  return label;
}

std::shared_ptr<display::Sprite> MakePanel(double width, double height, std::uint32_t color, std::uint32_t border) {
  auto panel = std::make_shared<display::Sprite>();
  panel->AddChild(std::make_shared<display::Quad>(width, height, border));
  // Six smaller and moved by 3, which leaves a border 3 wide on each side.
  auto inner = std::make_shared<display::Quad>(width - 6, height - 6, color);
  inner->x = inner->y = 3;
  panel->AddChild(inner);
  return panel;
}

std::shared_ptr<display::Sprite> MakeCenteredPanel(double layerWidth, double layerHeight, double width, double height) {
  auto panel = MakePanel(width, height);
  panel->x = (layerWidth - width) / 2;
  panel->y = (layerHeight - height) / 2;
  return panel;
}

std::shared_ptr<display::Quad> MakeShade(double width, double height, double alpha) {
  auto shade = std::make_shared<display::Quad>(width, height, OverlayColors::SHADE);
  shade->alpha = alpha;
  return shade;
}

std::shared_ptr<display::Sprite> MakeButton(const std::string& name, const std::string& label, double width,
                                            double height, std::function<void()> onTap, std::uint32_t color) {
  auto button = std::make_shared<display::Sprite>();
  button->name = name;
  button->AddChild(std::make_shared<display::Quad>(width, height, color));
  button->AddChild(MakeLabel(width - 8, height, label, height * 0.45, OverlayColors::BUTTON_TEXT))->x = 4;
  // A raw pointer, since a shared one held by the button's own listener would keep the button
  // alive forever.
  display::Sprite* self = button.get();
  button->AddEventListener(display::TouchEvent::TOUCH, [self, onTap = std::move(onTap)](core::Event& e) {
    auto* touches = dynamic_cast<display::TouchEvent*>(&e);
    if (touches == nullptr) return;
    const auto* touch = touches->GetTouch(self, display::TouchPhase::Ended);
    if (touch == nullptr) return;
    auto local = touch->GetLocation(self);
    // A finger may slide off before it lifts, so the release point is tested against the button; a
    // release outside it cancels the tap. An empty onTap is allowed.
    if (self->HitTest(local) != nullptr && onTap) onTap();
  });
  return button;
}

}  // namespace platform::services::local
