// The local game service: sign-in with the local player, boards and achievements in the store,
// and its full-screen lists.
#include <gtest/gtest.h>

#include <cmath>

#include "ServiceTestHelpers.h"
#include "platform/core/Trace.h"
#include "platform/display/TextField.h"
#include "platform/services/local/LocalGameService.h"
#include "support/services/MemoryServiceStore.h"

using namespace platform::services;
using local::LocalGameService;

namespace {
// Each test runs the service against one store that outlives it, so replacing the service with
// Restart acts as a new run of the game on the same saved data. The service is declared after the
// clock, store and overlay it is built on, so it is destroyed before them.
struct LocalGames : ::testing::Test {
  services_test::ServiceClock clock;
  MemoryServiceStore store;
  services_test::HeadlessOverlay overlay{clock.queue};
  std::unique_ptr<LocalGameService> games;
  services_test::EventLog log;

  void SetUp() override { Restart(); }
  // The listeners are attached before Start, and Step(0) then delivers the queued sign-in result,
  // so the log of a fresh run begins with that result. Settings may differ between runs, which
  // lets a second player use the same store.
  void Restart(local::LocalGameServiceSettings settings = {"local-player", "Player", {"Skills2", "Minions50"}, {}}) {
    games = std::make_unique<LocalGameService>(store, overlay.layer, settings, clock.queue);
    log.Clear();
    log.Listen(*games, {GameServiceEvent::SIGN_IN_SUCCEEDED, GameServiceEvent::SIGN_IN_FAILED,
                        GameServiceEvent::SIGN_OUT_SUCCEEDED, GameServiceEvent::RANK_LOADED,
                        GameServiceEvent::ACHIEVEMENTS_LOADED, GameServiceEvent::SAVEDATA_LOADED});
    games->Start();
    clock.Step(0);
  }
  // The log is cleared first so that index 0 is the answer to this request. A rank of 0 means the
  // player is not on that board; ranks count from 1.
  std::int32_t Rank(const std::string& board) {
    log.Clear();
    games->RequestPlayerRank(board, 2, 0);
    clock.Step(0);
    return log.ParamsAt<std::int32_t>(0);
  }
};
}  // namespace

TEST_F(LocalGames, SubmitAScoreThenReadTheBoard) {
  ASSERT_EQ(log.Types(), (std::vector<std::string>{GameServiceEvent::SIGN_IN_SUCCEEDED}));
  EXPECT_EQ(games->PlayerName(), "Player");
  EXPECT_EQ(Rank("overall"), 0);  // not on the board yet
  games->SubmitScore("overall", 500);
  games->SubmitScore("overall", 300);  // the best stays
  EXPECT_EQ(games->Board("overall"), (std::vector<local::BoardEntry>{{"local-player", "Player", 500}}));
  EXPECT_EQ(Rank("overall"), 1);

  // A rival with 900 on the same store pushes the local player's 500 down to rank 2. Boards are
  // kept apart by name, so "overall_fr" still answers 0.
  Restart({"other", "Rival", {}, {}});
  games->SubmitScore("overall", 900);
  Restart();
  EXPECT_EQ(Rank("overall"), 2);
  EXPECT_EQ(Rank("overall_fr"), 0);
}

TEST_F(LocalGames, AchievementProgressOnlyRisesAndUnlocksAt100) {
  games->ReportAchievement("Minions50", 50);
  // A lower report must not undo progress, so 50 stays after 30, and the NaN that follows changes
  // nothing. The 150 for the other achievement is capped at 100, which unlocks it.
  games->ReportAchievement("Minions50", 30);
  games->ReportAchievement("Minions50", std::nan(""));
  games->ReportAchievement("Skills2", 150);
  games->LoadAchievements();
  clock.Step(0);
  ASSERT_EQ(log.Types().back(), GameServiceEvent::ACHIEVEMENTS_LOADED);
  // Index 0 holds the sign-in event from SetUp, so the list is at index 1.
  auto entries = log.ParamsAt<AchievementList>(1).entries;
  // The entries come in catalogue order, not in the order of the reports: "Skills2" is first
  // although it was reported last.
  EXPECT_EQ(entries, (std::vector<AchievementEntry>{{"Skills2", AchievementState::UNLOCKED, 100},
                                                    {"Minions50", AchievementState::REVEALED, 50}}));
}

TEST_F(LocalGames, SignOutIsRememberedAndStopsEverything) {
  games->SignOut();
  // Once signed out, none of these three calls has an effect: no score is stored, no rank event
  // follows the sign-out event, and no screen opens.
  games->SubmitScore("overall", 10);
  games->RequestPlayerRank("overall", 2, 0);
  games->ShowLeaderboard("overall");
  clock.Step(0);
  EXPECT_EQ(log.Types().back(), GameServiceEvent::SIGN_OUT_SUCCEEDED);
  EXPECT_TRUE(games->Board("overall").empty());
  EXPECT_EQ(games->Screen(), nullptr);
  // The sign-out is kept in the store, so the next run fails its automatic sign-in until SignIn is
  // called. That call is remembered too, as the last restart shows.
  Restart();
  EXPECT_EQ(log.Types(), (std::vector<std::string>{GameServiceEvent::SIGN_IN_FAILED}));
  EXPECT_FALSE(games->IsSigned());
  games->SignIn();
  clock.Step(0);
  EXPECT_TRUE(games->IsSigned());
  Restart();
  EXPECT_EQ(log.Types(), (std::vector<std::string>{GameServiceEvent::SIGN_IN_SUCCEEDED}));
}

TEST_F(LocalGames, LeaderboardScreenListsTheBoardAndCloses) {
  games->SubmitScore("overall", 1234);
  games->ShowLeaderboard("overall");
  // The cast gives null both when no row exists and when "row0" is not a text field, so the one
  // assertion below covers both.
  auto row =
      std::dynamic_pointer_cast<platform::display::TextField>(services_test::FindByName(*overlay.parent, "row0"));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Text(), "1.  Player   1234");
  ASSERT_TRUE(services_test::Press(*overlay.parent, "close"));
  // Closing has to clear the service's own reference as well as take the list off the overlay. The
  // achievements list then opens under the same "list_screen" name, so a leftover screen would
  // blur the last check.
  EXPECT_EQ(games->Screen(), nullptr);
  EXPECT_EQ(services_test::FindByName(*overlay.parent, "list_screen"), nullptr);
  games->ShowAchievements();
  EXPECT_NE(services_test::FindByName(*overlay.parent, "list_screen"), nullptr);
}

TEST_F(LocalGames, DamagedEntriesReadAsEmpty) {
  // The two kinds of damage differ: the boards entry is not JSON at all, while the achievements
  // entry is valid JSON of the wrong shape.
  store.values[LocalGameService::BOARDS_KEY] = "{not json";
  store.values[LocalGameService::ACHIEVEMENTS_KEY] = "[1,2]";
  EXPECT_TRUE(games->Board("overall").empty());
  EXPECT_EQ(games->Achievements().size(), 2u);  // the catalogue, nothing reported
  // A submit over the damaged entry starts the board afresh, with this score alone.
  games->SubmitScore("overall", 5);
  EXPECT_EQ(games->Board("overall").size(), 1u);
}

TEST_F(LocalGames, SavedDataRoundTrip) {
  games->SetSave("slot", {1, 2, 255});
  // The load is answered by an event, and GetSaveData then returns the bytes. The 255 shows that
  // values above the signed byte range survive storage.
  games->GetSave("slot");
  clock.Step(0);
  EXPECT_EQ(log.Types().back(), GameServiceEvent::SAVEDATA_LOADED);
  EXPECT_EQ(games->GetSaveData(), (std::vector<std::uint8_t>{1, 2, 255}));
}

TEST_F(LocalGames, AStoreThatCannotWriteIsTracedAndNothingBreaks) {
  std::vector<std::string> lines;
  platform::core::SetTraceSink([&](std::string_view l) { lines.emplace_back(l); });
  store.failWrites = true;
  games->SubmitScore("overall", 7);
  // The sink holds a reference to lines, so it is taken out before that vector goes out of scope.
  platform::core::SetTraceSink({});
  // A score that could not be written does not appear on the board either, so the board never
  // shows more than the store kept.
  EXPECT_TRUE(games->Board("overall").empty());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "services: could not keep services.games.boards");
}
