// The game-service facade: one bridge, started at launch with a sign-in limit that guarantees the
// start-up an answer within SIGN_IN_LIMIT_MS ("sign_in_fail" when the service stays silent), the
// bridge's events forwarded to the game, and scores, ranks, the service's screens and
// achievement reports. A sign-in asked for by an operation (the leaderboard screen) keeps that
// operation and runs it after the sign-in succeeds; only a sign-in answer or a sign-out drops it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/StaticDispatcher.h"
#include "platform/services/IGameService.h"
#include "platform/services/INativeDialogs.h"
#include "vodurozarorezi/hedgewick/gameservices/IGameServices.h"

namespace vodurozarorezi::hedgewick::gameservices {

class GameServicesManager : public platform::core::StaticDispatcher<GameServicesManager> {
 public:
  static constexpr double SIGN_IN_LIMIT_MS = 5000;

  // The platform's extensions the bridge is made over (the app installs its own, tests doubles).
  static void SetExtensions(std::shared_ptr<platform::services::IGameService> service,
                            std::shared_ptr<platform::services::INativeDialogs> dialogs);

  static void Init();
  static bool IsSigned();
  static std::string PlayerName();
  static std::string PlayerId();
  static bool IsSupported();
  static IGameServices* GameServices();
  static int ServiceType();
  static bool IsInSignIn();

  // Returns false on iOS (after showing that the service is unavailable) and off a phone.
  static bool SignIn(std::function<void()> callback = nullptr);
  static void SignOut();
  static void GetPlayerRankForLeaderboard(const std::string& leaderboardId);
  // Ignored for an empty id (a board missing from GameService.xml).
  static void SubmitScore(const std::string& leaderboardId, std::int32_t score);
  static void ReportAchievement(const std::string& achievementId);
  static bool IsAchievementEnabled(const std::string& id);
  // Signs in first when needed; the screen opens after the sign-in succeeds.
  static void ShowLeaderboard(const std::string& id = {});
  static void ShowAchievements();
  static void LoadAchievements();
  static void SetSave(const std::string& key, const std::vector<std::uint8_t>& data);
  static void GetSave(const std::string& key);
  static std::vector<std::uint8_t> GetSaveData();

  // Drops the bridge, the limit, the kept callback and every listener (shutdown, tests).
  static void Reset();

 private:
  static void OnBridgeEvent(platform::core::Event& event);
  static void OnLimit();
};

}  // namespace vodurozarorezi::hedgewick::gameservices
