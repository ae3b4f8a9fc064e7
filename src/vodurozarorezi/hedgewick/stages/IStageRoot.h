// What the match needs of the application's root: the game tables, the live parts of the save
// (wallet, hero progress, settings), the player's card, the background state, the saving of the
// profile, the panels of the game flow, achievements and page views. The root implements it for
// the stage it builds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vodurozarorezi/hedgewick/attributes/PlayerAttributes.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/PlayerScoreInfo.h"
#include "vodurozarorezi/hedgewick/match/IEndStagePanel.h"
#include "vodurozarorezi/hedgewick/settings/GameSettings.h"
#include "vodurozarorezi/popups/IPopUp.h"
#include "vodurozarorezi/shop/ShopManager.h"
#include "vodurozarorezi/users/UserInfo.h"

namespace vodurozarorezi::hedgewick::stages {

class IStageRoot {
 public:
  using Score = std::shared_ptr<interfaces::panels::enstagepanel::PlayerScoreInfo>;

  virtual ~IStageRoot() = default;

  // --- the game and the save ---
  virtual std::shared_ptr<info::InfoManager> Tables() const = 0;
  virtual std::shared_ptr<::vodurozarorezi::shop::ShopManager> Wallet() const = 0;
  virtual std::shared_ptr<attributes::PlayerAttributes> HeroProgress() const = 0;
  virtual std::shared_ptr<settings::GameSettings> Settings() const = 0;
  // The player's public card, with the level of the saved experience.
  virtual std::shared_ptr<users::UserInfo> CurrentUserInfo() const = 0;
  // The local user's id (the id of his hero).
  virtual std::string LocalUserId() const = 0;
  virtual bool InBackground() const = 0;
  // Stores the profile on the device.
  virtual void SaveProfile() = 0;

  // --- panels ---
  // The end-of-stage panel for the wave reached and the scores (the teammate's may be null), or
  // null when none can be made.
  virtual std::shared_ptr<match::IEndStagePanel> MakeEndStagePanel(std::int32_t waveReached, Score mine,
                                                                   Score teammate) = 0;
  // The in-match settings pop-up, or null.
  virtual std::shared_ptr<popups::IPopUp> MakeSettingsPanel() = 0;

  // --- platform services ---
  virtual void EvaluateAchievement(std::int32_t kind) = 0;
  virtual void PageView(const std::string& name) = 0;
};

}  // namespace vodurozarorezi::hedgewick::stages
