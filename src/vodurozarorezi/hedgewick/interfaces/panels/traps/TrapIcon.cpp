// The trap tile.
#include "vodurozarorezi/hedgewick/interfaces/panels/traps/TrapIcon.h"

#include "platform/core/Dispose.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/GreenButton.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/UpgradeButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPurchase.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/traps/TrapActionType.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::traps {

using themes::HedgewickTheme;

// Builds a trap tile from values its caller has already chosen, with either a button or a
// countdown in the same place. The constructor creates the button in both cases but places it only
// when no upgrade is running; otherwise CountdownComplete places it later. Taps on the button, the
// countdown and the tile area all end in Tapped, which sends the tile, and a listener can read
// from it what to do. Dispose takes the parts off before it releases the armature they sit on.
TrapIcon::TrapIcon(std::int32_t id, std::shared_ptr<platform::display::Image> trapPicture, const std::string& nameText,
                   std::int32_t coins, std::int32_t action, std::int32_t shownLevel,
                   std::shared_ptr<shop::ShopItemInfo> upgrade, bool /*disabled*/, std::int32_t requiredXpLevel)
    : trapId(id), level(shownLevel), actionType(action), price(coins), picture(std::move(trapPicture)) {
  tileArmature = ShopArt::Build(ARMATURE);
  // Without the armature only the plain values are set; there is no button or text.
  if (!tileArmature) return;
  auto& tile = *tileArmature;
  AddChild(tile.Display());
  ShopArt::Place(picture, tile, "Icon", armature::ArmatureUtils::FIT_CENTER);
  name = ShopArt::Title(tile, "Title", nameText, HedgewickTheme::UiWhiteCenterTextFormat);
  if (name) name->AddFakeShadow();
  if (auto levelArmature = ShopArt::Child(tile, "Level"))
    levelLine = std::make_shared<components::LevelDisplayWidget>(levelArmature, level);

  // SELECT only chooses the button's look. It is rewritten to UPGRADE afterwards, so listeners see
  // just UPGRADE or BUY from such a tile.
  if (actionType == TrapActionType::SELECT) {
    button = std::make_shared<buttons::GreenButton>(ShopArt::Text("UpgradeTrapsPanel.TrapIcon.BtnSelect"));
    actionType = TrapActionType::UPGRADE;
  } else {
    const bool unlock = actionType == TrapActionType::BUY;
    button = std::make_shared<buttons::UpgradeButton>(
        ShopArt::Text(unlock ? "UpgradeTrapsPanel.TrapIcon.BtnUnlock" : "UpgradeTrapsPanel.TrapIcon.BtnUpgrade"),
        price);
  }
  button->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED,
      [this](platform::core::Event& e) {
        // Ends the button's own event, so the tile's event from Tapped stands in for it.
        e.StopPropagation();
        Tapped();
      },
      0, this);

  // A required level of 5 shows the note to a player at level 4 and hides it at level 5. The
  // button stays and still sends taps, so the listener has to check the level itself.
  if (requiredXpLevel > ShopPurchase::XpLevel()) {
    const bool unlock = actionType == TrapActionType::BUY;
    note = ShopArt::Title(
        tile, "RequiredText",
        ShopArt::Text(unlock ? "UpgradeTrapsPanel.TrapIcon.UnlockAt" : "UpgradeTrapsPanel.TrapIcon.UpgradeAt",
                      std::to_string(requiredXpLevel)),
        HedgewickTheme::TrapsIconRequiredCenterShadowTextFormat);
  } else {
    buttons::ArmatureBones::Show(tile, "RequiredText", false);
  }

  // The countdown takes the "Button" bone, and the finished button waits unplaced. The level is
  // raised to at least 0 because a trap that is not owned carries -1.
  if (upgrade) {
    countdown = std::make_shared<components::UpgradingWidget>(upgrade->ReadyTime, upgrade->UpgradeTime,
                                                              std::max(0, shownLevel));
    ShopArt::Place(countdown, tile, "Button", armature::ArmatureUtils::FIT_CENTER);
    countdown->AddEventListener(
        events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { Tapped(); }, 0, this);
    countdown->AddEventListener(
        components::UpgradingWidget::COMPLETE, [this](platform::core::Event&) { CountdownComplete(); }, 0, this);
  } else {
    PlaceButton();
  }

  // The whole tile is a tap area too.
  tileArea = std::make_shared<vodurozarorezi::buttons::BaseButton>(tile.Display(), false);
  tileArea->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { Tapped(); }, 0, this);
  tile.UpdatePose();
}

TrapIcon::~TrapIcon() = default;

void TrapIcon::PlaceButton() {
  // Does nothing on a tile built without its armature, which has no button either.
  if (!tileArmature || !button) return;
  if (auto bone = tileArmature->GetBone("Button")) buttons::ArmatureBones::PlaceCentered(button, *bone, true);
}

void TrapIcon::Tapped() {
  if (IsDisposed()) return;
  // Needs a shared_ptr owner, and holds the tile until the listeners have run.
  auto self = std::static_pointer_cast<TrapIcon>(shared_from_this());
  events::GenericEvent tapped(events::GenericEvent::OBJECT_TAPPED, self);
  DispatchEvent(tapped);
}

void TrapIcon::CountdownComplete() {
  // Swaps the countdown for the waiting button. Level and price are not worked out again:
  // ChooseTile already gave the values that hold after the upgrade.
  if (IsDisposed() || !countdown) return;
  countdown->RemoveEventListenersOf(this);
  countdown->Hide();
  // Only leaves the display here. The pointer is kept until Dispose, as this runs inside the
  // widget's own event and dropping it could destroy the widget during its dispatch.
  countdown->RemoveFromParent();
  PlaceButton();
}

void TrapIcon::Dispose() {
  if (IsDisposed()) return;
  if (countdown) {
    countdown->RemoveEventListenersOf(this);
    countdown->Dispose();
    countdown.reset();
  }
  if (levelLine) {
    levelLine->Dispose();
    levelLine.reset();
  }
  if (tileArea) {
    tileArea->RemoveEventListenersOf(this);
    // The display is the tile armature's own, released further down, so the tap area lets go of it
    // first.
    tileArea->display.reset();
    tileArea->Dispose();
    tileArea.reset();
  }
  if (button) {
    button->RemoveEventListenersOf(this);
    button->Dispose();
    button.reset();
  }
  platform::core::DetachAndDispose(picture);
  // The note exists only when the required level was not reached, so either text can be null.
  for (auto* text : {&name, &note})
    if (*text) (*text)->Dispose();
  armature::ArmatureRelease::Release(tileArmature);
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::traps
