// The game-service bridge over the platform's game-service extension. It starts the service's
// sign-in at launch (failing at once without the extension or without a network), reports a
// success 1 s after the service's, a failure after the player has dismissed the fixed failure
// dialog (at once without native dialogs), and keeps the player's achievement list as the
// service last reported it. Operations that need a signed-in player do nothing without one.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/core/Timer.h"
#include "platform/services/IGameService.h"
#include "platform/services/INativeDialogs.h"
#include "vodurozarorezi/hedgewick/gameservices/IGameServices.h"

namespace vodurozarorezi::hedgewick::gameservices {

class GooglePlayBridge : public IGameServices {
 public:
  static constexpr double SIGN_IN_SUCCESS_DELAY_MS = 1000;
  static constexpr int RANK_TIME_SPAN_ALL_TIME = 2;
  static constexpr int RANK_COLLECTION_PUBLIC = 0;
  static inline const std::string FAILURE_TITLE = "Google play failed to sign in";
  static inline const std::string FAILURE_MESSAGE =
      "Please check your network connection and/or your google play games account and try again.";

  GooglePlayBridge(std::shared_ptr<platform::services::IGameService> service,
                   std::shared_ptr<platform::services::INativeDialogs> dialogs);
  ~GooglePlayBridge() override;

  bool IsSigned() const override;
  std::string PlayerName() const override;
  std::string PlayerId() const override;
  void Init() override;
  void SignIn() override;
  void GetPlayerRankForLeaderboard(const std::string& leaderboardId) override;
  void SubmitScore(const std::string& leaderboardId, std::int32_t score) override;
  void ReportAchievement(const std::string& achievementId, double completion) override;
  bool IsAchievementEnabled(const std::string& achievementId) const override;
  void ShowLeaderboard(const std::string& leaderboardId) override;
  void ShowAchievements() override;
  void SignOut() override;
  void LoadAchievements() override;
  void GetSave(const std::string& key) override;
  std::vector<std::uint8_t> GetSaveData() const override;
  void SetSave(const std::string& key, const std::vector<std::uint8_t>& data) override;

 private:
  bool Supported() const { return service && service->IsSupported(); }
  void Subscribe();
  void OnSignedIn();
  void OnSignInFailed();
  void Send(const std::string& type, std::any params = {});

  std::shared_ptr<platform::services::IGameService> service;
  std::shared_ptr<platform::services::INativeDialogs> dialogs;
  std::vector<platform::services::AchievementEntry> achievements;
  bool achievementsArrived = false;
  bool subscribed = false;
  std::shared_ptr<platform::core::Timer> successDelay;
  platform::core::Lifetime life;
};

}  // namespace vodurozarorezi::hedgewick::gameservices
