// A quick-upgrade icon.
#include "vodurozarorezi/hedgewick/interfaces/homescreen/QuickUpgradeIcon.h"

#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomeWidgetParts.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

// Without an armature the button and both texts stay null, which is why the other methods test
// each one before use. The icon's title stays hidden until Place has positioned it.
QuickUpgradeIcon::QuickUpgradeIcon(std::shared_ptr<platform::skeleton::Armature> iconArmature, const std::string& title,
                                   const std::shared_ptr<platform::display::DisplayObjectContainer>& textLayer)
    : armature(std::move(iconArmature)) {
  if (!armature) return;
  button = std::make_shared<vodurozarorezi::buttons::BaseButton>(armature->Display(), false);
  // The handler captures a bare this, so it is registered with this as its owner; Dispose uses
  // that owner to take it off again.
  button->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED,
      [this](platform::core::Event&) {
        // The count drops to zero before the tap is passed on, so a listener that asks
        // IndicatorShown gets false.
        UpdateNotificationIndicator(0);
        events::GenericEvent tapped(events::GenericEvent::OBJECT_TAPPED);
        DispatchEvent(tapped);
      },
      0, this);
  indicatorText = std::make_unique<utils::BoneTitle>(parts::ChildBone(armature->GetBone("Indicator"), "Text"), "",
                                                     themes::HedgewickTheme::HomescreenCenterTextFormat, false,
                                                     std::nullopt, textLayer);
  indicatorText->SetVisible(false);
  UpdateNotificationIndicator(0);
  iconText = std::make_unique<utils::BoneTitle>(armature->GetBone("Text"), title,
                                                themes::HedgewickTheme::HomescreenShadowCenterTextFormat, false,
                                                std::nullopt, textLayer);
  iconText->SetVisible(false);
}

QuickUpgradeIcon::~QuickUpgradeIcon() { Dispose(); }

bool QuickUpgradeIcon::IndicatorShown() const {
  auto bone = armature ? armature->GetBone("Indicator") : nullptr;
  return bone && bone->visible && count > 0;
}

// Zero and negative values both hide the indicator: 3 shows "3", while -2 is stored as 0 with an
// empty text. After disposal the call changes nothing.
void QuickUpgradeIcon::UpdateNotificationIndicator(std::int32_t value) {
  if (disposed) return;
  count = value > 0 ? value : 0;
  if (auto bone = armature ? armature->GetBone("Indicator") : nullptr) {
    bone->visible = count > 0;
    if (auto display = bone->Display()) display->visible = count > 0;
  }
  if (indicatorText) {
    indicatorText->UpdateText(count > 0 ? std::to_string(count) : "");
    if (indicatorText->TextSprite()) indicatorText->TextSprite()->visible = count > 0;
  }
  if (armature) armature->InvalidateUpdate();
}

void QuickUpgradeIcon::Place() {
  if (iconText) {
    iconText->Place();
    iconText->SetVisible(true);
  }
  // The indicator's text is positioned even at a count of zero, but it is revealed only when there
  // is a number to show.
  if (indicatorText) {
    indicatorText->Place();
    indicatorText->SetVisible(count > 0);
  }
}

void QuickUpgradeIcon::Dispose() {
  if (disposed) return;
  // Set before the teardown, so a second call, including the destructor's, returns at once.
  disposed = true;
  if (button) {
    button->RemoveEventListenersOf(this);
    button->Dispose();
    button.reset();
  }
  // Both texts were built from the armature's bones, so they are released before it.
  if (indicatorText) indicatorText->Dispose();
  indicatorText.reset();
  if (iconText) iconText->Dispose();
  iconText.reset();
  if (armature) {
    armature->Display()->RemoveFromParent();
    armature->Dispose();
    armature.reset();
  }
  RemoveAllEventListeners();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
