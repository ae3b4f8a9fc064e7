// The local game service over JSON documents in the service store.
#include "platform/services/local/LocalGameService.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/services/local/detail/JsonStore.h"
#include "platform/services/local/detail/ListScreen.h"
#include "platform/services/local/detail/NotificationBanner.h"

namespace platform::services::local {

// Answers the game's requests from JSON documents in the service store and reports results as
// queued events. Requests for scores, achievements and saves do nothing while the player is signed
// out, and send no event then. A change reads the whole document, alters one entry and saves it at
// once, so scores and progress are not held between calls. Lists and banners go on the shared
// overlay, which must not be null because the banner slot is built by dereferencing it.
LocalGameService::LocalGameService(ServiceStore& s, std::shared_ptr<OverlayLayer> o, LocalGameServiceSettings g,
                                   AnswerQueue& q)
    : LocalService(q), store(s), overlay(std::move(o)), settings(std::move(g)) {}

LocalGameService::~LocalGameService() {
  // The overlay is shared and may outlive the service, while the list's close callback captures
  // this, so a list still open has to come off here.
  if (screen) overlay->Hide(screen);
}

void LocalGameService::Send(const std::string& type, std::any params) {
  Later(0, [this, type, params = std::move(params)] { DispatchEventWith(type, false, params); });
}

void LocalGameService::Start() {
  // As on a phone: the service signs in at launch unless the player signed out before.
  if (LoadJson(store, SIGNED_OUT_KEY, nlohmann::json(false)).get<bool>()) {
    // The stored flag is left in place, so each launch ends here until SignIn removes it.
    Send(GameServiceEvent::SIGN_IN_FAILED);
    return;
  }
  signedIn = true;
  Send(GameServiceEvent::SIGN_IN_SUCCEEDED);
}

void LocalGameService::SignIn() {
  store.Remove(SIGNED_OUT_KEY);
  signedIn = true;
  Send(GameServiceEvent::SIGN_IN_SUCCEEDED);
}

void LocalGameService::SignOut() {
  // Signing out twice sends one event, and the flag is written only on a real change of state.
  if (!signedIn) return;
  signedIn = false;
  SaveJson(store, SIGNED_OUT_KEY, nlohmann::json(true));
  Send(GameServiceEvent::SIGN_OUT_SUCCEEDED);
}

std::vector<BoardEntry> LocalGameService::Board(const std::string& id) const {
  auto boards = LoadJson(store, BOARDS_KEY, nlohmann::json::object());
  std::vector<BoardEntry> out;
  auto it = boards.find(id);
  if (it == boards.end() || !it->is_array()) return out;
  for (const auto& e : *it) {
    auto score = e.is_object() ? e.find("score") : e.end();
    // Entries without a whole-number score are skipped. SubmitScore writes back what Board
    // returned, so they also leave the store when this board is next saved.
    if (score == e.end() || !score->is_number_integer()) continue;
    out.push_back(BoardEntry{TextField(e, "id"), TextField(e, "name"), score->get<std::int32_t>()});
  }
  // The sort must be stable: equal scores keep their stored order. A new entry is appended and an
  // improved one starts below those already holding its new score, so whoever reached a score
  // first stays ahead.
  std::stable_sort(out.begin(), out.end(), [](const BoardEntry& a, const BoardEntry& b) { return a.score > b.score; });
  return out;
}

void LocalGameService::SubmitScore(const std::string& id, std::int32_t score) {
  if (!signedIn || id.empty()) return;
  auto board = Board(id);
  auto mine =
      std::find_if(board.begin(), board.end(), [&](const BoardEntry& e) { return e.playerId == settings.playerId; });
  if (mine == board.end()) {
    board.push_back(BoardEntry{settings.playerId, settings.playerName, score});
  } else if (score > mine->score) {
    mine->score = score;
    mine->name = settings.playerName;
  } else {
    return;  // boards keep each player's best
  }
  auto list = nlohmann::json::array();
  for (const auto& e : board) list.push_back({{"id", e.playerId}, {"name", e.name}, {"score", e.score}});
  // The document is loaded again because it holds all boards. Saving only this list would lose the
  // others.
  auto boards = LoadJson(store, BOARDS_KEY, nlohmann::json::object());
  boards[id] = list;
  SaveJson(store, BOARDS_KEY, boards);
}

void LocalGameService::RequestPlayerRank(const std::string& id, int, int) {
  if (!signedIn) return;
  auto board = Board(id);
  // Rank 0 is sent when the player has no entry on the board. The time span and collection
  // arguments are ignored.
  std::int32_t rank = 0;
  for (std::size_t i = 0; i < board.size(); ++i) {
    if (board[i].playerId == settings.playerId) {
      // Players with the same score share the better rank.
      auto better =
          std::count_if(board.begin(), board.end(), [&](const BoardEntry& e) { return e.score > board[i].score; });
      // With scores 50, 40, 40 and 30, both players at 40 have one better score and get rank 2,
      // and the player at 30 gets rank 4.
      rank = static_cast<std::int32_t>(better) + 1;
    }
  }
  Send(GameServiceEvent::RANK_LOADED, rank);
}

void LocalGameService::ReportAchievement(const std::string& id, double completion) {
  if (!signedIn || id.empty() || !std::isfinite(completion) || completion <= 0) return;
  auto progress = LoadJson(store, ACHIEVEMENTS_KEY, nlohmann::json::object());
  double before = progress.contains(id) && progress[id].is_number() ? progress[id].get<double>() : 0.0;
  // Progress only rises and stops at 100: after 60, a report of 40 leaves 60, and a report of 150
  // gives 100.
  double now = std::min(100.0, std::max(before, completion));
  // This also keeps the unlock banner to one showing, since a repeated report of 100 changes
  // nothing and returns before ShowUnlocked.
  if (now == before) return;
  progress[id] = now;
  SaveJson(store, ACHIEVEMENTS_KEY, progress);
  if (now >= 100) ShowUnlocked(id);
}

std::string LocalGameService::NameOf(const std::string& id) const {
  auto name = settings.achievementNames.find(id);
  return name == settings.achievementNames.end() ? id : name->second;
}

void LocalGameService::ShowUnlocked(const std::string& id) {
  auto ticket =
      banner.Show(std::make_shared<NotificationBanner>(overlay->Width(), "Achievement unlocked", NameOf(id), [this] {
        banner.Hide();
        ShowAchievements();
      }));
  // The ticket ties this timer to the banner it was started for when the slot is told to expire
  // it.
  Later(NotificationBanner::SHOW_MS, [this, ticket] { banner.Expire(ticket); });
}

std::vector<AchievementEntry> LocalGameService::Achievements() const {
  auto progress = LoadJson(store, ACHIEVEMENTS_KEY, nlohmann::json::object());
  // The configured achievements come first, in their given order. Stored ids missing from the
  // settings follow, so reported progress is still listed.
  std::vector<std::string> ids = settings.achievementIds;
  for (const auto& [id, value] : progress.items()) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  std::vector<AchievementEntry> out;
  for (const auto& id : ids) {
    // An achievement never reported, or stored with something other than a number, counts as 0 and
    // is listed as revealed.
    double c = progress.contains(id) && progress[id].is_number() ? progress[id].get<double>() : 0.0;
    out.push_back(AchievementEntry{id, c >= 100 ? AchievementState::UNLOCKED : AchievementState::REVEALED, c});
  }
  return out;
}

void LocalGameService::LoadAchievements() {
  if (!signedIn) return;
  // The list is built now and travels with the event, so progress reported before delivery is not
  // in it.
  Send(GameServiceEvent::ACHIEVEMENTS_LOADED, AchievementList{Achievements()});
}

void LocalGameService::ShowList(const std::string& title, const std::vector<std::string>& rows) {
  // One list is open at a time. The old one must be hidden before screen is overwritten, as this
  // member is the service's only handle to it.
  if (screen) overlay->Hide(screen);
  screen = std::make_shared<ListScreen>(overlay->Width(), overlay->Height(), title, rows, [this] {
    overlay->Hide(screen);
    screen.reset();
  });
  overlay->Show(screen);
}

void LocalGameService::ShowLeaderboard(const std::string& id) {
  if (!signedIn) return;
  std::vector<std::string> rows;
  auto board = Board(id);
  for (std::size_t i = 0; i < board.size(); ++i) {
    rows.push_back(std::to_string(i + 1) + ".  " + board[i].name + "   " + std::to_string(board[i].score));
  }
  ShowList("Leaderboard " + id, rows);
}

void LocalGameService::ShowAchievements() {
  if (!signedIn) return;
  std::vector<std::string> rows;
  for (const auto& a : Achievements()) {
    std::ostringstream row;
    row << NameOf(a.id) << "   ";
    if (a.state == AchievementState::UNLOCKED) {
      row << "unlocked";
    } else {
      // The cast cuts off the fraction, so 99.6 shows as 99% and an achievement that is still
      // locked never reads 100%.
      row << static_cast<int>(a.completion) << "%";
    }
    rows.push_back(row.str());
  }
  ShowList("Achievements", rows);
}

void LocalGameService::GetSave(const std::string& key) {
  if (!signedIn) return;
  auto saves = LoadJson(store, SAVES_KEY, nlohmann::json::object());
  // There is one buffer for all keys, and each call replaces it. An unknown key leaves it empty,
  // and the event is still sent.
  loadedSave.clear();
  auto it = saves.find(key);
  if (it != saves.end() && it->is_array()) {
    for (const auto& b : *it) {
      // SetSave stores the bytes as a JSON array of numbers. Elements that cannot be a byte, such
      // as -1, 300 or a string, are skipped, which shortens the result.
      if (b.is_number_unsigned() && b.get<unsigned>() < 256) loadedSave.push_back(b.get<std::uint8_t>());
    }
  }
  Send(GameServiceEvent::SAVEDATA_LOADED);
}

void LocalGameService::SetSave(const std::string& key, const std::vector<std::uint8_t>& data) {
  if (!signedIn) return;
  auto saves = LoadJson(store, SAVES_KEY, nlohmann::json::object());
  // Replaces the whole save under this key and leaves the other keys as they were. No event
  // reports the write.
  saves[key] = data;
  SaveJson(store, SAVES_KEY, saves);
}

}  // namespace platform::services::local
