// The scripted game service: sign-in outcomes, ranks and achievement lists as the test sets.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/services/fakes/FakeGameService.h"

using namespace platform::services;
using fakes::Answer;

TEST(FakeGameService, StartCanFailSucceedOrStaySilent) {
  // One scripted answer with the events and the signed-in state it must lead to.
  struct Case {
    Answer answer;
    std::vector<std::string> events;
    bool signedIn;
  };
  std::vector<Case> cases = {
      {Answer::Success(), {GameServiceEvent::SIGN_IN_SUCCEEDED}, true},
      {Answer::Failure(), {GameServiceEvent::SIGN_IN_FAILED}, false},
      {Answer::Silence(), {}, false},
  };
  for (const auto& c : cases) {
    // Each case gets its own clock, service and log, so no answer or sign-in state carries over to
    // the next.
    services_test::ServiceClock clock;
    fakes::FakeGameService games(clock.queue);
    services_test::EventLog log;
    log.Listen(games, {GameServiceEvent::SIGN_IN_SUCCEEDED, GameServiceEvent::SIGN_IN_FAILED});
    games.script.Then("Start", c.answer);
    games.Start();
    // Ten seconds is far beyond the delay of any case here, so an empty log for the silent case
    // means that no answer comes, not that it is late.
    clock.Step(10000);
    EXPECT_EQ(log.Types(), c.events);
    EXPECT_EQ(games.IsSigned(), c.signedIn);
  }
}

TEST(FakeGameService, RankAndAchievementsCarryTheScriptedData) {
  services_test::ServiceClock clock;
  fakes::FakeGameService games(clock.queue);
  services_test::EventLog log;
  log.Listen(games, {GameServiceEvent::RANK_LOADED, GameServiceEvent::ACHIEVEMENTS_LOADED});
  // The rank is asked for first but is due at 100 ms, while the achievements are due at once, so
  // the log holds them in the opposite order. The value is written as std::int32_t, the same type
  // the check reads back.
  games.script.Then("RequestPlayerRank", Answer::Success(std::int32_t{42}, 100));
  games.script.Then("LoadAchievements",
                    Answer::Success(std::vector<AchievementEntry>{{"Skills2", AchievementState::UNLOCKED, 100}}));
  games.RequestPlayerRank("overall", 2, 0);
  games.LoadAchievements();
  clock.Step(100);
  ASSERT_EQ(log.Types(),
            (std::vector<std::string>{GameServiceEvent::ACHIEVEMENTS_LOADED, GameServiceEvent::RANK_LOADED}));
  EXPECT_EQ(log.ParamsAt<AchievementList>(0).entries[0].id, "Skills2");
  EXPECT_EQ(log.ParamsAt<std::int32_t>(1), 42);
  // Numbers are recorded as text, so 2 and 0 are compared as "2" and "0".
  EXPECT_EQ(games.script.CallsOf("RequestPlayerRank")[0].args, (std::vector<std::string>{"overall", "2", "0"}));
}

// No clock step is needed here, because a call is recorded when it is made and not when its answer
// arrives.
TEST(FakeGameService, RecordsScoresReportsAndScreens) {
  services_test::ServiceClock clock;
  fakes::FakeGameService games(clock.queue);
  games.SubmitScore("overall", 1234);
  games.ReportAchievement("Minions50", 100);
  games.ShowLeaderboard("overall");
  games.ShowAchievements();
  EXPECT_EQ(games.script.CallsOf("SubmitScore")[0].args, (std::vector<std::string>{"overall", "1234"}));
  EXPECT_EQ(games.script.CountOf("ReportAchievement"), 1u);
  EXPECT_EQ(games.script.CallsOf("ShowLeaderboard")[0].args[0], "overall");
  EXPECT_EQ(games.script.CountOf("ShowAchievements"), 1u);
}
