// The upgrading-now icon.
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradingNowIcon.h"

#include "platform/core/Dispose.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/traps/TrapActionType.h"
#include "vodurozarorezi/hedgewick/shop/ShopManager.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

using shop::ShopItemInfo;

// Builds the art, then puts the countdown and the picture on its bones and makes the icon's
// display tappable.
UpgradingNowIcon::UpgradingNowIcon(std::shared_ptr<ShopItemInfo> info) : timeBasedUpgradeInfo(std::move(info)) {
  iconArmature = ShopArt::Build(ARMATURE);
  // Without the art or the item the sprite stays empty: countdown, picture and tapArea remain
  // null.
  if (!iconArmature || !timeBasedUpgradeInfo) return;
  auto& icon = *iconArmature;
  AddChild(icon.Display());
  const auto& item = *timeBasedUpgradeInfo;
  countdown =
      std::make_shared<components::UpgradingWidget>(item.ReadyTime, item.UpgradeTime, item.ToLevel, true, "", true);
  ShopArt::Place(countdown, icon, "UpgradingWidget", armature::ArmatureUtils::FIT_CENTER);
  // A trap gets its own small picture, found through its AssetId; any other type shares the one
  // "Icons/BroUpgrade" picture.
  picture =
      ShopArt::Picture(item.Type == ShopItemInfo::TYPE_TRAP ? "TrapIcons/Small/" + ShopArt::AssetName(item.AssetId)
                                                            : "Icons/BroUpgrade");
  ShopArt::Place(picture, icon, "Icon", armature::ArmatureUtils::FIT_CENTER);
  tapArea = std::make_shared<vodurozarorezi::buttons::BaseButton>(icon.Display(), false);
  tapArea->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { Open(); }, 0, this);
  icon.UpdatePose();
}

UpgradingNowIcon::~UpgradingNowIcon() = default;

void UpgradingNowIcon::Open() const {
  if (!timeBasedUpgradeInfo) return;
  if (timeBasedUpgradeInfo->Type == ShopItemInfo::TYPE_TRAP) {
    // A negative id must not reach the cast: -1 would become 4294967295. A tap on such a trap does
    // nothing.
    if (timeBasedUpgradeInfo->AssetId >= 0)
      shop::ShopManager::ShowUpgradeTrapPanel(static_cast<std::uint32_t>(timeBasedUpgradeInfo->AssetId),
                                              traps::TrapActionType::UPGRADE);
  } else {
    shop::ShopManager::ShowUpgradePlayerPanel();
  }
}

// Takes the parts down from the button inwards, with the armature they sit on released near the
// end.
void UpgradingNowIcon::Dispose() {
  if (IsDisposed()) return;
  // From here on Open returns at its first test.
  timeBasedUpgradeInfo.reset();
  if (tapArea) {
    tapArea->RemoveEventListenersOf(this);
    // The button was built around the armature's own display. Letting go of it first keeps the
    // button's Dispose away from that display, which goes with the armature below.
    tapArea->display.reset();
    tapArea->Dispose();
    tapArea.reset();
  }
  platform::core::DetachAndDispose(picture);
  if (countdown) {
    countdown->Dispose();
    countdown.reset();
  }
  armature::ArmatureRelease::Release(iconArmature);
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
