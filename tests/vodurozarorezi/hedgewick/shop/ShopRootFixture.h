// A scripted root for the shop-panel navigator and the upgrade pop-up queue: panels made by kind
// and recorded, the pop-ups added with their options, a wallet, a hero and timed upgrades.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/shop/IShopRoot.h"

namespace vodurozarorezi::hedgewick::shop::testing {

class FakePanel : public IShopPanel, public platform::core::EventDispatcher {
 public:
  FakePanel(ShopPanelKind kind, ShopPanelArgs args) : kind(kind), args(std::move(args)) {}
  platform::core::EventDispatcher& Dispatcher() override { return *this; }
  void Close() override { ++closeCalls; }
  double PanelWidth() const override { return 300; }
  double PanelHeight() const override { return 200; }
  void Dispose() override {}
  void ForceClose() override {}
  // The close report: after its animation (false), or a forced close of the pop-up layer (true).
  void ReportClose(bool forced = false) {
    DispatchEventWith(vodurozarorezi::events::PopUpEvent::POPUP_CLOSE, false, forced);
  }

  ShopPanelKind kind;
  ShopPanelArgs args;
  int closeCalls = 0;
};

class FakeShopRoot : public IShopRoot {
 public:
  FakeShopRoot() { SetInstance(this); }
  ~FakeShopRoot() override { SetInstance(nullptr); }

  std::shared_ptr<::vodurozarorezi::shop::ShopManager> Shop() const override { return wallet; }
  std::shared_ptr<attributes::PlayerAttributes> BrotherUpgrade() const override { return hero; }
  std::shared_ptr<TimeBasedUpgradeManager> ShopTimeBasedUpgradeManager() const override { return upgrades; }
  bool IsHomescreenAnimationCompleted() const override { return introOver; }
  std::shared_ptr<IShopPanel> MakePanel(ShopPanelKind kind, const ShopPanelArgs& args) override {
    if (noPanels) return nullptr;
    made.push_back(std::make_shared<FakePanel>(kind, args));
    return made.back();
  }
  void AddPopUp(const std::shared_ptr<IShopPanel>& panel, std::shared_ptr<popups::PopUpOptions> options) override {
    added.push_back({std::static_pointer_cast<FakePanel>(panel), std::move(options)});
  }
  void EvaluateAchievement(std::int32_t kind) override { achievements.push_back(kind); }

  // The panels of a kind that were added to the pop-up layer.
  std::size_t AddedOf(ShopPanelKind kind) const {
    std::size_t n = 0;
    for (const auto& a : added) n += a.panel->kind == kind;
    return n;
  }
  std::shared_ptr<FakePanel> Last(ShopPanelKind kind) const {
    for (auto it = made.rbegin(); it != made.rend(); ++it)
      if ((*it)->kind == kind) return *it;
    return nullptr;
  }

  struct Added {
    std::shared_ptr<FakePanel> panel;
    std::shared_ptr<popups::PopUpOptions> options;
  };
  std::shared_ptr<::vodurozarorezi::shop::ShopManager> wallet = std::make_shared<::vodurozarorezi::shop::ShopManager>();
  std::shared_ptr<attributes::PlayerAttributes> hero = std::make_shared<attributes::PlayerAttributes>();
  std::shared_ptr<TimeBasedUpgradeManager> upgrades = std::make_shared<TimeBasedUpgradeManager>();
  bool introOver = false;
  // MakePanel makes nothing (the panel kinds do not exist).
  bool noPanels = false;
  std::vector<std::shared_ptr<FakePanel>> made;
  std::vector<Added> added;
  std::vector<std::int32_t> achievements;
};

}  // namespace vodurozarorezi::hedgewick::shop::testing
