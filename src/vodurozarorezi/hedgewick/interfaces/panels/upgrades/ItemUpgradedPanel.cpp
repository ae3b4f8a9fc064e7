// The item-upgraded pop-up.
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/ItemUpgradedPanel.h"

#include "platform/core/Dispose.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

using themes::HedgewickTheme;

// Builds the pop-up's art, starts its first animation and sound, and fills in title, picture and
// button by looking up named children, each of which may be absent. The button and a tap area over
// the whole display both lead to Close, which acts once: it removes the pop-up and, when that is
// done, announces the close and disposes the panel. Without an armature the constructor stops
// early, leaving Width and Height at 0 and nothing to tap.
ItemUpgradedPanel::ItemUpgradedPanel(std::shared_ptr<platform::display::Image> picture, const std::string& title)
    : BasePanel("ItemUpgradedPanel", ShopArt::Build(ARMATURE)), icon(std::move(picture)) {
  if (!armature) return;
  AddChild(armature->Display());
  armature::AnimationClock::Current().Add(armature);
  if (!armature->Data().animations.empty())
    armature->GetAnimation().GotoAndPlay(armature->Data().animations.front()->name);
  auto* sound = sounds::SoundManager::getInstance();
  if (sound->soundIsAdded(assets::GlobalAsset::ITEM_UPGRADED_SOUND))
    sound->playSound(assets::GlobalAsset::ITEM_UPGRADED_SOUND);

  if (auto header = ShopArt::Child(*armature, "Header"))
    if (auto text = header->GetBone("Text"))
      titleText = std::make_unique<utils::BoneTitle>(text, title, HedgewickTheme::UiWhiteCenterShadowTextFormat, false,
                                                     std::nullopt, nullptr, true, true);
  if (auto holder = ShopArt::Child(*armature, "ItemIcon"))
    ShopArt::Place(icon, *holder, "Icon", armature::ArmatureUtils::FIT_CENTER);
  if (auto buttonArmature = ShopArt::Child(*armature, "Button")) {
    closeButton = std::make_shared<buttons::GreenButton>(ShopArt::Text("Button.Close"), buttonArmature);
    closeButton->AddEventListener(
        events::GenericEvent::OBJECT_TAPPED,
        [this](platform::core::Event& e) {
          // The whole display has its own tap listener, so the button's tap is stopped here rather
          // than passed on to it.
          e.StopPropagation();
          Close();
        },
        0, this);
  }
  tapArea = std::make_shared<::vodurozarorezi::buttons::BaseButton>(armature->Display(), false);
  tapArea->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { Close(); }, 0, this);
  if (auto back = armature->GetBone("Back")) {
    SetBackSize(BackWidth, BackHeight);
    // The back keeps its place in the display tree and is only made invisible.
    if (auto display = back->Display()) display->alpha = 0;
  }
  Width = BackWidth;
  Height = BackHeight;
}

ItemUpgradedPanel::~ItemUpgradedPanel() = default;

void ItemUpgradedPanel::Close() {
  // Two quick taps must not remove the pop-up twice: the flag is set before the removal starts and
  // is never cleared.
  if (closing || IsDisposed()) return;
  closing = true;
  // The callback holds this pointer, so the panel stays alive until the removal has ended and the
  // callback has run.
  auto self = std::dynamic_pointer_cast<ItemUpgradedPanel>(shared_from_this());
  popups::PopUpManager::RemovePopUp(self, [self] {
    events::PopUpEvent closed(events::PopUpEvent::POPUP_CLOSE, false);
    // The event has to go out before Dispose, which removes the "popup_close" listeners.
    self->DispatchEvent(closed);
    self->Dispose();
  });
}

void ItemUpgradedPanel::Dispose() {
  if (IsDisposed()) return;
  if (armature) armature::AnimationClock::Current().Remove(armature.get());
  platform::core::DetachAndDispose(icon);
  RemoveEventListeners(events::PopUpEvent::POPUP_CLOSE);
  if (closeButton) {
    closeButton->RemoveEventListenersOf(this);
    closeButton->Dispose();
    closeButton.reset();
  }
  if (tapArea) {
    tapArea->RemoveEventListenersOf(this);
    // The tap area was built on the armature's own display, so it lets go of that display before
    // its own disposal; the display is left to the panel.
    tapArea->display.reset();
    tapArea->Dispose();
    tapArea.reset();
  }
  if (titleText) titleText->Dispose();
  BasePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
