// One running timed upgrade on the home screen: the hero's or the trap's picture with a short
// countdown and its bar; a tap opens the upgrade panel of that item (nothing when it is open). It
// does not react to the end of its countdown: the home screen rebuilds its row of icons on the
// timed upgrades' "change".
#pragma once

#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/hedgewick/interfaces/components/UpgradingWidget.h"
#include "vodurozarorezi/hedgewick/shop/ShopItemInfo.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

class UpgradingNowIcon : public platform::display::Sprite {
 public:
  static inline const std::string ARMATURE = "UpgradingWidget/UpgradingIcon";

  explicit UpgradingNowIcon(std::shared_ptr<shop::ShopItemInfo> timeBasedUpgradeInfo);
  ~UpgradingNowIcon() override;

  std::shared_ptr<shop::ShopItemInfo> timeBasedUpgradeInfo;

  // What a tap does.
  void Open() const;
  const std::shared_ptr<components::UpgradingWidget>& Countdown() const { return countdown; }
  const std::shared_ptr<platform::display::Image>& Picture() const { return picture; }
  const std::shared_ptr<platform::skeleton::Armature>& IconArmature() const { return iconArmature; }
  void Dispose() override;

 private:
  std::shared_ptr<platform::skeleton::Armature> iconArmature;
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> tapArea;
  std::shared_ptr<components::UpgradingWidget> countdown;
  std::shared_ptr<platform::display::Image> picture;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
