// What the shop-panel navigator, the deals and the upgrade pop-up queue ask of the root: the
// live parts of the adopted save, whether the home screen's intro is over, the panels of the
// shop subsystem (made by kind) and the pop-up layer. The root registers itself while it lives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/hedgewick/attributes/PlayerAttributes.h"
#include "vodurozarorezi/hedgewick/info/SkinInfo.h"
#include "vodurozarorezi/hedgewick/shop/TimeBasedUpgradeManager.h"
#include "vodurozarorezi/popups/IPopUp.h"
#include "vodurozarorezi/popups/PopUpOptions.h"
#include "vodurozarorezi/shop/ShopManager.h"

namespace vodurozarorezi::hedgewick::shop {

// A pop-up panel the shop managers open. Close removes it with its animation; it then sends
// "popup_close" on its dispatcher (params true when the pop-up layer forced it closed). Exchange
// panels also send "completed" with the coins to buy (std::int32_t). The panel is a display
// object of its own kind (a titled frame), so the interface only adds what the managers call.
class IShopPanel : public virtual popups::IPopUp {
 public:
  // The panel itself, as the dispatcher of its events.
  virtual platform::core::EventDispatcher& Dispatcher() = 0;
  virtual void Close() = 0;
  // The size the pop-up is laid out with (the panel's back or its back bone).
  virtual double PanelWidth() const = 0;
  virtual double PanelHeight() const = 0;
};

enum class ShopPanelKind {
  MainShop = 1,
  UpgradePlayer,
  UpgradeTraps,
  UpgradeSkins,
  PurchaseDiamonds,
  ShopDeals,
  UpgradeTrap,
  UpgradeSkin,
  ExchangeDiamonds,
  ItemUpgraded,
};

// The constructor arguments of the panel kinds; each kind reads only its own.
struct ShopPanelArgs {
  std::int32_t displayMode = 0;                // PurchaseDiamonds, ShopDeals
  std::uint32_t trapId = 0;                    // UpgradeTrap
  std::int32_t actionType = 0;                 // UpgradeTrap
  std::shared_ptr<const info::SkinInfo> skin;  // UpgradeSkin
  std::int32_t coinsMissing = 0;               // ExchangeDiamonds
  std::int32_t diamondPrice = 0;               // ExchangeDiamonds
  std::string picture;                         // ItemUpgraded: a texture name of the global atlas
  std::string title;                           // ItemUpgraded
};

class IShopRoot {
 public:
  virtual ~IShopRoot() = default;
  virtual std::shared_ptr<::vodurozarorezi::shop::ShopManager> Shop() const = 0;
  virtual std::shared_ptr<attributes::PlayerAttributes> BrotherUpgrade() const = 0;
  virtual std::shared_ptr<TimeBasedUpgradeManager> ShopTimeBasedUpgradeManager() const = 0;
  virtual bool IsHomescreenAnimationCompleted() const = 0;
  virtual std::shared_ptr<IShopPanel> MakePanel(ShopPanelKind kind, const ShopPanelArgs& args) = 0;
  virtual void AddPopUp(const std::shared_ptr<IShopPanel>& panel, std::shared_ptr<popups::PopUpOptions> options) = 0;
  virtual void EvaluateAchievement(std::int32_t kind) = 0;

  static IShopRoot* getInstance();
  static void SetInstance(IShopRoot* root);
};

}  // namespace vodurozarorezi::hedgewick::shop
