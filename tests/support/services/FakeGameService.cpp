// The scripted game service.
#include "support/services/FakeGameService.h"

namespace platform::services::fakes {

// Start and SignIn share this path but pass their own op, so each has its own queued answers and
// default in the script. With nothing scripted, the sign-in succeeds.
void FakeGameService::SignInAnswer(const std::string& op) {
  script.Deliver(
      script.Next(op),
      [this](const std::any&) {
        // Set before the notice, so a listener that asks IsSigned, PlayerName or PlayerId inside
        // its handler already sees the player. The failure branch leaves the flag as it was: a
        // failed second sign-in does not sign the player out.
        signedIn = true;
        DispatchEventWith(GameServiceEvent::SIGN_IN_SUCCEEDED);
      },
      [this](const std::any&) { DispatchEventWith(GameServiceEvent::SIGN_IN_FAILED); });
}

void FakeGameService::Start() {
  script.Record("Start");
  SignInAnswer("Start");
}

void FakeGameService::SignIn() {
  script.Record("SignIn");
  SignInAnswer("SignIn");
}

void FakeGameService::SignOut() {
  script.Record("SignOut");
  script.Deliver(script.Next("SignOut"),
                 [this](const std::any&) {
                   // The flag falls when the answer is delivered, not when SignOut is called. A
                   // failure or silence therefore leaves the player signed in, and neither sends a
                   // notice.
                   signedIn = false;
                   DispatchEventWith(GameServiceEvent::SIGN_OUT_SUCCEEDED);
                 },
                 {});
}

void FakeGameService::SubmitScore(const std::string& leaderboardId, std::int32_t score) {
  // Takes no answer from the script and sends no event; a test checks the call log.
  script.Record("SubmitScore", {leaderboardId, std::to_string(score)});
}

void FakeGameService::RequestPlayerRank(const std::string& leaderboardId, int timeSpan, int collection) {
  script.Record("RequestPlayerRank", {leaderboardId, std::to_string(timeSpan), std::to_string(collection)});
  script.Deliver(script.Next("RequestPlayerRank"),
                 [this](const std::any& data) {
                   const auto* rank = std::any_cast<std::int32_t>(&data);
                   // The pointer form of any_cast gives null unless the stored type matches
                   // exactly, so an answer without data, or with a double such as 3.0, reports
                   // rank 0.
                   DispatchEventWith(GameServiceEvent::RANK_LOADED, false, rank != nullptr ? *rank : std::int32_t{0});
                 },
                 {});
}

void FakeGameService::ReportAchievement(const std::string& achievementId, double completion) {
  // std::to_string writes a double with six decimals, so a completion of 0.5 is logged as
  // "0.500000".
  script.Record("ReportAchievement", {achievementId, std::to_string(completion)});
}

void FakeGameService::LoadAchievements() {
  script.Record("LoadAchievements");
  script.Deliver(script.Next("LoadAchievements"),
                 [this](const std::any& data) {
                   const auto* list = std::any_cast<std::vector<AchievementEntry>>(&data);
                   // Missing data or data of another type becomes an empty list, so the event
                   // still arrives.
                   DispatchEventWith(GameServiceEvent::ACHIEVEMENTS_LOADED, false,
                                     AchievementList{list != nullptr ? *list : std::vector<AchievementEntry>{}});
                 },
                 {});
}

void FakeGameService::ShowLeaderboard(const std::string& leaderboardId) {
  script.Record("ShowLeaderboard", {leaderboardId});
}

void FakeGameService::ShowAchievements() { script.Record("ShowAchievements"); }

void FakeGameService::GetSave(const std::string& key) {
  script.Record("GetSave", {key});
  script.Deliver(script.Next("GetSave"),
                 [this](const std::any& data) {
                   // Bytes are replaced only when the answer carries them; otherwise the earlier
                   // saveData stays and the loaded notice still goes out. There is one buffer for
                   // all keys, so the key affects the log alone.
                   if (const auto* bytes = std::any_cast<std::vector<std::uint8_t>>(&data)) saveData = *bytes;
                   DispatchEventWith(GameServiceEvent::SAVEDATA_LOADED);
                 },
                 {});
}

void FakeGameService::SetSave(const std::string& key, const std::vector<std::uint8_t>& data) {
  // Logs the byte count instead of the content and leaves saveData alone, so a later GetSave does
  // not return these bytes unless the test supplies them.
  script.Record("SetSave", {key, std::to_string(data.size())});
}

}  // namespace platform::services::fakes
