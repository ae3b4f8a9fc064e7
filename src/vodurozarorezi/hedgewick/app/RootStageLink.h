// The root as the match sees it: the game tables, the live parts of the save, the player's card,
// the background state, the profile's saving and the panels of the game flow, all read from the
// root at each call.
#pragma once

#include <functional>
#include <memory>

#include "vodurozarorezi/hedgewick/stages/IStageRoot.h"

namespace vodurozarorezi::hedgewick::app {

class RootStageLink : public stages::IStageRoot {
 public:
  using PanelMaker = std::function<std::shared_ptr<match::IEndStagePanel>(std::int32_t, Score, Score)>;
  using SettingsMaker = std::function<std::shared_ptr<popups::IPopUp>()>;

  explicit RootStageLink(PanelMaker makeEndStagePanel, SettingsMaker makeSettingsPanel = {})
      : makePanel(std::move(makeEndStagePanel)), makeSettings(std::move(makeSettingsPanel)) {}

  std::shared_ptr<info::InfoManager> Tables() const override;
  std::shared_ptr<::vodurozarorezi::shop::ShopManager> Wallet() const override;
  std::shared_ptr<attributes::PlayerAttributes> HeroProgress() const override;
  std::shared_ptr<settings::GameSettings> Settings() const override;
  std::shared_ptr<users::UserInfo> CurrentUserInfo() const override;
  std::string LocalUserId() const override;
  bool InBackground() const override;
  void SaveProfile() override;
  std::shared_ptr<match::IEndStagePanel> MakeEndStagePanel(std::int32_t waveReached, Score mine,
                                                           Score teammate) override;
  std::shared_ptr<popups::IPopUp> MakeSettingsPanel() override { return makeSettings ? makeSettings() : nullptr; }
  void EvaluateAchievement(std::int32_t kind) override;
  void PageView(const std::string& name) override;

 private:
  PanelMaker makePanel;
  SettingsMaker makeSettings;
};

}  // namespace vodurozarorezi::hedgewick::app
