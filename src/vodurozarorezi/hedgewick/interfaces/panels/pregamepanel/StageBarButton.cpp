// The season button's three looks and its taps.
#include "vodurozarorezi/hedgewick/interfaces/panels/pregamepanel/StageBarButton.h"

#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/ColorizeObject.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::pregamepanel {

using interfaces::buttons::ArmatureBones;
using utils::ColorizeObject;

// Makes two tap areas act as one button and paints its state. The constructor wires the armature's
// display and, when there is one, the icon to ButtonTapped, which drops taps while locked and
// otherwise sends a new event from this object. A tap does not change the state here; the owner
// answers the event by calling SetState.
StageBarButton::StageBarButton(std::shared_ptr<platform::skeleton::Armature> buttonArmature,
                               std::shared_ptr<platform::skeleton::Bone> icon, const std::string& text)
    : ArmaturePanel(std::move(buttonArmature)), iconBone(std::move(icon)) {
  if (!armature) return;
  if (auto textBone = armature->GetBone("Text"))
    caption = std::make_unique<utils::BoneTitle>(textBone, text, themes::HedgewickTheme::UiWhiteCenterShadowTextFormat);
  auto onTap = [this](platform::core::Event& e) {
    // Ends the tap area's own event even when the button is locked.
    e.StopPropagation();
    ButtonTapped();
  };
  if (iconBone && iconBone->Display()) {
    iconTap = std::make_shared<::vodurozarorezi::buttons::BaseButton>(iconBone->Display(), false);
    iconTap->AddEventListener(events::GenericEvent::OBJECT_TAPPED, onTap, 0, this);
  }
  buttonTap = std::make_shared<::vodurozarorezi::buttons::BaseButton>(armature->Display(), false);
  buttonTap->AddEventListener(events::GenericEvent::OBJECT_TAPPED, onTap, 0, this);
  // Gives the button a defined look before the bar sets the real state.
  SetState(STATE_DEACTIVATE);
}

StageBarButton::~StageBarButton() { Dispose(); }

void StageBarButton::SetState(const std::string& state) {
  if (disposed || !armature || state == CurrentState) return;
  CurrentState = state;
  ArmatureBones::Show(*armature, "Activated", state == STATE_ACTIVE);
  // A locked button shows this back too, tinted below.
  ArmatureBones::Show(*armature, "Deactivated", state != STATE_ACTIVE);
  auto deactivated = armature->GetBone("Deactivated");
  auto back = deactivated ? deactivated->Display() : nullptr;
  auto icon = iconBone ? iconBone->Display() : nullptr;
  if (state == STATE_LOCK) {
    if (icon) ColorizeObject::Colorize(*icon, 0, -0.95);
    if (back) ColorizeObject::Colorize(*back, 0, -1, 0.2);
    return;
  }
  // Undoes the lock's tint for both other states, so the back is also untinted when it is hidden
  // under the active look.
  if (icon) ColorizeObject::Decolorize(*icon);
  if (back) ColorizeObject::Decolorize(*back);
}

void StageBarButton::ButtonTapped() {
  if (disposed || CurrentState == STATE_LOCK) return;
  events::GenericEvent tapped(events::GenericEvent::OBJECT_TAPPED);
  DispatchEvent(tapped);
}

void StageBarButton::Dispose() {
  if (disposed) return;
  disposed = true;
  // Both displays stay with the bar's armature.
  for (auto* tap : {&iconTap, &buttonTap}) {
    if (!*tap) continue;
    (*tap)->RemoveEventListenersOf(this);
    (*tap)->Dispose();
    tap->reset();
  }
  // The icon is not released with this armature; its bone came from the bar.
  ArmaturePanel::Dispose();
  if (caption) caption->Dispose();
  caption.reset();
  // Drops listeners that others added, such as the bar's.
  RemoveAllEventListeners();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::pregamepanel
