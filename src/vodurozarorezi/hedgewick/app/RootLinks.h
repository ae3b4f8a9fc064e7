// What the save, the shop managers, the timed upgrades, the stats calculator, the widgets and the
// achievements ask of the root, answered from the root's live parts: registered when the root is
// made, withdrawn when it goes. The shop panels are made here for the navigator and the
// upgraded-item queue, with the services they reach installed beside the others.
#pragma once

#include <memory>

#include "vodurozarorezi/hedgewick/achievements/IAchievementsGame.h"
#include "vodurozarorezi/hedgewick/save/IGameRoot.h"
#include "vodurozarorezi/hedgewick/shop/IShopRoot.h"
#include "vodurozarorezi/hedgewick/shop/IShopServices.h"
#include "vodurozarorezi/hedgewick/upgrades/IUpgradeConditions.h"

namespace vodurozarorezi::hedgewick::app {

class Hedgewick;

class RootLinks : public save::IGameRoot,
                  public shop::IShopRoot,
                  public shop::IShopServices,
                  public upgrades::IUpgradeConditions,
                  public achievements::IAchievementsGame,
                  public std::enable_shared_from_this<RootLinks> {
 public:
  explicit RootLinks(Hedgewick& root) : root(root) {}

  // Makes these the links every consumer reaches; Withdraw undoes it where they still are.
  void Register();
  void Withdraw();

  // --- the save and the shop ---
  std::shared_ptr<::vodurozarorezi::shop::ShopManager> Shop() const override;
  std::shared_ptr<attributes::PlayerAttributes> BrotherUpgrade() const override;
  std::shared_ptr<settings::GameSettings> Settings() const override;
  std::shared_ptr<shop::TimeBasedUpgradeManager> ShopTimeBasedUpgradeManager() const override;
  bool IsHomescreenAnimationCompleted() const override;
  std::shared_ptr<shop::IShopPanel> MakePanel(shop::ShopPanelKind kind, const shop::ShopPanelArgs& args) override;
  void AddPopUp(const std::shared_ptr<shop::IShopPanel>& panel, std::shared_ptr<popups::PopUpOptions> options) override;
  void EvaluateAchievement(std::int32_t kind) override;

  // --- the timed upgrades and the gift ---
  double Last24HoursGiftRedeemTime() const override;
  void SetLast24HoursGiftRedeemTime(double time) override;
  void SaveProfile() override;
  platform::services::ILocalNotifications* LocalNotifications() const override;
  std::string GetPlayerUpgradeMessage(bool forLocalNotification) const override;
  std::string GetTrapUpgradeMessage(std::uint32_t trapId, bool forLocalNotification) const override;
  void DisplayUpgradedPlayerPanel() override;
  void DisplayUpgradedTrapPanel(std::uint32_t trapId) override;

  // --- the stats calculator ---
  bool IsGameTutorialPending() const override;
  std::int32_t CurrentYear() const override;

  // --- the achievements ---
  std::int32_t HeroSkillLevel() const override;
  std::int32_t ExperienceLevel() const override;
  std::optional<achievements::AchievementStageFacts> StageFacts() const override;

 private:
  Hedgewick& root;
};

}  // namespace vodurozarorezi::hedgewick::app
