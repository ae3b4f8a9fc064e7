// Scripted game service for tests. Operations: "Start" and "SignIn" (success signs in and sends
// the sign-in notice; failure sends the failure notice), "SignOut", "RequestPlayerRank" (success
// data: std::int32_t rank), "LoadAchievements" (success data: std::vector<AchievementEntry>),
// "GetSave" (success data: std::vector<std::uint8_t>). Scores, reports and screens are recorded.
#pragma once

#include "platform/services/IGameService.h"
#include "support/services/Script.h"

namespace platform::services::fakes {

class FakeGameService : public IGameService {
 public:
  explicit FakeGameService(AnswerQueue& queue) : script(queue) {}

  bool IsSupported() const override { return supported; }
  bool IsSigned() const override { return signedIn; }
  std::string PlayerName() const override { return signedIn ? playerName : ""; }
  std::string PlayerId() const override { return signedIn ? playerId : ""; }
  void Start() override;
  void SignIn() override;
  void SignOut() override;
  void SubmitScore(const std::string& leaderboardId, std::int32_t score) override;
  void RequestPlayerRank(const std::string& leaderboardId, int timeSpan, int collection) override;
  void ReportAchievement(const std::string& achievementId, double completion) override;
  void LoadAchievements() override;
  void ShowLeaderboard(const std::string& leaderboardId) override;
  void ShowAchievements() override;
  void GetSave(const std::string& key) override;
  std::vector<std::uint8_t> GetSaveData() const override { return saveData; }
  void SetSave(const std::string& key, const std::vector<std::uint8_t>& data) override;

  bool supported = true;
  bool signedIn = false;
  std::string playerName = "Player";
  std::string playerId = "player-1";
  std::vector<std::uint8_t> saveData;
  Script script;

 private:
  void SignInAnswer(const std::string& op);
};

}  // namespace platform::services::fakes
