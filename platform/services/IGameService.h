// The game service's native extension as the game-service bridge uses it: sign-in, scores and
// ranks, achievements, the service's own screens and saved data. Answers are events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace platform::services {

// The service's achievement states.
struct AchievementState {
  static constexpr int UNLOCKED = 0;
  static constexpr int REVEALED = 1;
  static constexpr int HIDDEN = 2;
};

struct AchievementEntry {
  std::string id;
  int state = AchievementState::REVEALED;
  double completion = 0;  // percent
  bool operator==(const AchievementEntry&) const = default;
};

// The params of ACHIEVEMENTS_LOADED.
struct AchievementList {
  std::vector<AchievementEntry> entries;
};

struct GameServiceEvent {
  static inline const std::string SIGN_IN_SUCCEEDED = "games_sign_in_succeeded";
  static inline const std::string SIGN_IN_FAILED = "games_sign_in_failed";
  static inline const std::string SIGN_OUT_SUCCEEDED = "games_sign_out_succeeded";
  // params: the rank (std::int32_t; 0 when not ranked).
  static inline const std::string RANK_LOADED = "games_rank_loaded";
  static inline const std::string ACHIEVEMENTS_LOADED = "games_achievements_loaded";
  static inline const std::string SAVEDATA_LOADED = "games_savedata_loaded";
};

class IGameService : public core::EventDispatcher {
 public:
  virtual bool IsSupported() const = 0;
  virtual bool IsSigned() const = 0;
  virtual std::string PlayerName() const = 0;
  virtual std::string PlayerId() const = 0;
  // Starts the service; it signs in at launch and answers with a sign-in event.
  virtual void Start() = 0;
  virtual void SignIn() = 0;
  virtual void SignOut() = 0;
  virtual void SubmitScore(const std::string& leaderboardId, std::int32_t score) = 0;
  // timeSpan 2 is all time, collection 0 the public board.
  virtual void RequestPlayerRank(const std::string& leaderboardId, int timeSpan, int collection) = 0;
  // completion in percent; 100 unlocks, less records progress.
  virtual void ReportAchievement(const std::string& achievementId, double completion) = 0;
  virtual void LoadAchievements() = 0;
  // The service's own screens, over the game.
  virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
  virtual void ShowAchievements() = 0;
  // Saved data: GetSave loads the key (SAVEDATA_LOADED), GetSaveData reads what was loaded last.
  virtual void GetSave(const std::string& key) = 0;
  virtual std::vector<std::uint8_t> GetSaveData() const = 0;
  virtual void SetSave(const std::string& key, const std::vector<std::uint8_t>& data) = 0;
};

}  // namespace platform::services
