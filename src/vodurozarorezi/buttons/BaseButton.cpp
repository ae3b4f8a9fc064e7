// Tap detection and disposal of a button.
#include "vodurozarorezi/buttons/BaseButton.h"

#include <stdexcept>
#include <vector>

#include "platform/tween/Juggler.h"
#include "vodurozarorezi/events/GenericEvent.h"

namespace vodurozarorezi::buttons {

namespace {

// A button whose tap is being reported (and the display it watches) stays alive until the touch
// that made it has been delivered everywhere: an owner that disposes and lets go of the button
// from its "item_tapped" listener must not free it under the tap detector and the display still
// delivering that touch.
// It is let go at the next frame (or, with no frame juggler, at the next tap).
std::vector<std::shared_ptr<platform::display::DisplayObject>>& Parked() {
  static std::vector<std::shared_ptr<platform::display::DisplayObject>> parked;
  return parked;
}

void KeepUntilLater(std::shared_ptr<platform::display::DisplayObject> button) {
  if (!button) return;
  if (auto* juggler = platform::tween::Juggler::getInstance()) {
    juggler->DelayCall([held = std::move(button)] {}, 0);
  } else {
    Parked().push_back(std::move(button));
  }
}

}  // namespace

BaseButton::BaseButton(std::shared_ptr<platform::display::DisplayObject> wrapped, bool addAsChild)
    : display(std::move(wrapped)) {
  if (!display) throw std::invalid_argument("buttons: a button needs a display");
  if (addAsChild) AddChild(display);
  tap = std::make_unique<platform::gesture::TapGesture>(display);
  tap->AddEventListener(platform::gesture::GestureEvent::RECOGNIZED, [this](platform::core::Event& e) {
    ButtonTapped(static_cast<platform::gesture::GestureEvent&>(e));
  });
}

BaseButton::~BaseButton() = default;

bool BaseButton::Enabled() const { return tap && !tap->IsDisposed() && tap->Enabled(); }

void BaseButton::SetEnabled(bool value) {
  if (tap && !tap->IsDisposed()) tap->SetEnabled(value);
}

void BaseButton::ButtonTapped(platform::gesture::GestureEvent& e) {
  e.StopPropagation();
  auto self = weak_from_this().lock();
  Parked().clear();  // taps reported earlier are over
  KeepUntilLater(std::move(self));
  // The display too: the button lets go of it when it is disposed, and the touch is still on
  // its way up from it.
  KeepUntilLater(display);
  events::GenericEvent tapped(events::GenericEvent::OBJECT_TAPPED);
  DispatchEvent(tapped);
}

void BaseButton::Dispose() {
  if (IsDisposed()) return;
  // The detector itself stays until the button goes: it may be reporting this very tap.
  if (tap) tap->Dispose();
  if (display) {
    const bool release = OwnsDisplay();
    display->RemoveFromParent();
    if (release) display->Dispose();
    display.reset();
  }
  RemoveFromParent();  // an emptied wrapping button has no place left in the tree
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::buttons
