// A scripted stand-in for the application's root as the match sees it: game tables, a wallet,
// the hero's saved progress, settings with the tutorial done, the player's card, a background
// switch; it counts saves and records achievements, page views and the end-of-stage panels
// it made (each a double the test can answer with "retry" or "stage_finish").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "doubles/EndStagePanelDouble.h"
#include "vodurozarorezi/hedgewick/info/DefaultInfo.h"
#include "vodurozarorezi/hedgewick/stages/IStageRoot.h"

namespace doubles {

// Stands in for the application around a match by handing out its own public fields and recording
// what the match asks of it. The getters return the same shared objects the test holds, so a
// change made through either side is seen by the other at once. Calls that would have an outside
// effect only raise a counter or append to a list, in call order. The end-of-stage panel goes both
// ways: the match gets it, and the test finds the same one in the list.
class StageRootDouble : public vodurozarorezi::hedgewick::stages::IStageRoot {
 public:
  // The fields declared below are already built when this body runs, so the pointers can be
  // dereferenced here. The tables start from an empty document and get their content from this
  // call.
  StageRootDouble() {
    vodurozarorezi::hedgewick::info::DefaultInfo::SetDefaultInfo(*tables);
    settings->ShowGameTutorial = false;
    user->Id = "local";
    user->Name = "Local";
  }

  std::shared_ptr<vodurozarorezi::hedgewick::info::InfoManager> tables =
      std::make_shared<vodurozarorezi::hedgewick::info::InfoManager>(platform::codec::XmlDocument());
  std::shared_ptr<vodurozarorezi::shop::ShopManager> wallet = std::make_shared<vodurozarorezi::shop::ShopManager>();
  std::shared_ptr<vodurozarorezi::hedgewick::attributes::PlayerAttributes> hero =
      std::make_shared<vodurozarorezi::hedgewick::attributes::PlayerAttributes>();
  std::shared_ptr<vodurozarorezi::hedgewick::settings::GameSettings> settings =
      std::make_shared<vodurozarorezi::hedgewick::settings::GameSettings>();
  std::shared_ptr<vodurozarorezi::users::UserInfo> user = std::make_shared<vodurozarorezi::users::UserInfo>();
  bool background = false;
  int saves = 0;
  std::vector<std::int32_t> achievements;
  std::vector<std::string> pages;
  std::vector<std::shared_ptr<EndStagePanelDouble>> panels;

  std::shared_ptr<vodurozarorezi::hedgewick::info::InfoManager> Tables() const override { return tables; }
  std::shared_ptr<vodurozarorezi::shop::ShopManager> Wallet() const override { return wallet; }
  std::shared_ptr<vodurozarorezi::hedgewick::attributes::PlayerAttributes> HeroProgress() const override {
    return hero;
  }
  std::shared_ptr<vodurozarorezi::hedgewick::settings::GameSettings> Settings() const override { return settings; }
  std::shared_ptr<vodurozarorezi::users::UserInfo> CurrentUserInfo() const override { return user; }
  // Read from the user on each call, so it follows a changed id or a replaced user; the user must
  // not be null.
  std::string LocalUserId() const override { return user->Id; }
  bool InBackground() const override { return background; }
  void SaveProfile() override { ++saves; }
  std::shared_ptr<vodurozarorezi::hedgewick::match::IEndStagePanel> MakeEndStagePanel(std::int32_t waveReached,
                                                                                      Score mine,
                                                                                      Score teammate) override {
    // The list shares ownership, so a test can still answer a panel after the match has let go of
    // it. A second call adds a second panel, and the latest is at the back.
    auto panel = std::make_shared<EndStagePanelDouble>();
    panel->waveReached = waveReached;
    panel->mine = std::move(mine);
    panel->teammate = std::move(teammate);
    panels.push_back(panel);
    return panel;
  }
  // Answers null and records nothing, so a caller gets no pop-up to show or listen to.
  std::shared_ptr<vodurozarorezi::popups::IPopUp> MakeSettingsPanel() override { return nullptr; }
  void EvaluateAchievement(std::int32_t kind) override { achievements.push_back(kind); }
  void PageView(const std::string& name) override { pages.push_back(name); }
};

}  // namespace doubles
