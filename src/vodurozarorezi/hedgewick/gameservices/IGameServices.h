// What the game-service facade asks of its bridge; a bridge sends the GameServicesEvent types.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace vodurozarorezi::hedgewick::gameservices {

// Requests return void and their outcomes arrive as events on this dispatcher, so callers should
// attach listeners before calling Init or SignIn.
class IGameServices : public platform::core::EventDispatcher {
 public:
  virtual bool IsSigned() const = 0;
  virtual std::string PlayerName() const = 0;
  virtual std::string PlayerId() const = 0;
  virtual void Init() = 0;
  virtual void SignIn() = 0;
  // The rank comes back later in the params of a RANK_LOADED event.
  virtual void GetPlayerRankForLeaderboard(const std::string& leaderboardId) = 0;
  virtual void SubmitScore(const std::string& leaderboardId, std::int32_t score) = 0;
  virtual void ReportAchievement(const std::string& achievementId, double completion) = 0;
  // GooglePlayBridge also answers true while no achievement list has arrived, so true does not
  // prove that the id exists.
  virtual bool IsAchievementEnabled(const std::string& achievementId) const = 0;
  virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
  virtual void ShowAchievements() = 0;
  virtual void SignOut() = 0;
  virtual void LoadAchievements() = 0;
  virtual void GetSave(const std::string& key) = 0;
  // Read this after SAVEDATA_LOADED; GooglePlayBridge returns an empty vector when the service is
  // unsupported.
  virtual std::vector<std::uint8_t> GetSaveData() const = 0;
  virtual void SetSave(const std::string& key, const std::vector<std::uint8_t>& data) = 0;
};

}  // namespace vodurozarorezi::hedgewick::gameservices
