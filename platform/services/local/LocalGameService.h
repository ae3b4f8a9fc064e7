// The game service of the app: sign-in succeeds with the local player; leaderboard scores (the
// best of each player), achievement progress and saved data are kept in the service store;
// showing a leaderboard or the achievements opens a full-screen list over the game; an achievement
// that unlocks shows a banner over the game for a few seconds, as the service's own does.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/services/IGameService.h"
#include "platform/services/ServiceStore.h"
#include "platform/services/local/OverlayLayer.h"
#include "platform/services/local/detail/BannerSlot.h"
#include "platform/services/local/detail/LocalService.h"

namespace platform::services::local {

struct LocalGameServiceSettings {
  std::string playerId = "local-player";
  std::string playerName = "Player";
  // Every achievement of the game, so that those never reported still count as not unlocked.
  std::vector<std::string> achievementIds;
  // The names the service's screens show for them (the id where none is given).
  std::map<std::string, std::string> achievementNames;
};

struct BoardEntry {
  std::string playerId;
  std::string name;
  std::int32_t score = 0;
  bool operator==(const BoardEntry&) const = default;
};

class LocalGameService : public IGameService, public LocalService {
 public:
  static inline const std::string BOARDS_KEY = "services.games.boards";
  static inline const std::string ACHIEVEMENTS_KEY = "services.games.achievements";
  static inline const std::string SAVES_KEY = "services.games.saves";
  static inline const std::string SIGNED_OUT_KEY = "services.games.signed_out";

  LocalGameService(ServiceStore& store, std::shared_ptr<OverlayLayer> overlay, LocalGameServiceSettings settings,
                   AnswerQueue& queue = AnswerQueue::Main());
  ~LocalGameService() override;

  bool IsSupported() const override { return OnDevice(); }
  bool IsSigned() const override { return signedIn; }
  std::string PlayerName() const override { return signedIn ? settings.playerName : ""; }
  std::string PlayerId() const override { return signedIn ? settings.playerId : ""; }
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
  std::vector<std::uint8_t> GetSaveData() const override { return loadedSave; }
  void SetSave(const std::string& key, const std::vector<std::uint8_t>& data) override;

  // A board, best score first (ties in the order they were reached).
  std::vector<BoardEntry> Board(const std::string& leaderboardId) const;
  std::vector<AchievementEntry> Achievements() const;
  // The full-screen list on show, or null.
  display::DisplayObject* Screen() const { return screen.get(); }
  // The "achievement unlocked" banner on show, or null.
  display::DisplayObject* Banner() const { return banner.Get(); }

 private:
  void Send(const std::string& type, std::any params = {});
  void ShowList(const std::string& title, const std::vector<std::string>& rows);
  void ShowUnlocked(const std::string& achievementId);
  std::string NameOf(const std::string& achievementId) const;

  ServiceStore& store;
  std::shared_ptr<OverlayLayer> overlay;
  LocalGameServiceSettings settings;
  bool signedIn = false;
  std::vector<std::uint8_t> loadedSave;
  std::shared_ptr<display::DisplayObject> screen;
  BannerSlot banner{*overlay};
};

}  // namespace platform::services::local
