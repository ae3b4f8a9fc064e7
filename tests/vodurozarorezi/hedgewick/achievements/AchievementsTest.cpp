// The game's achievements: every rule in one table of game states, who takes part on a phone,
// and what reaches the game service.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/codec/XmlDocument.h"
#include "support/services/FakeGameService.h"
#include "support/services/ServiceClockFixture.h"
#include "vodurozarorezi/hedgewick/achievements/AchievementBase.h"
#include "vodurozarorezi/hedgewick/achievements/AchievementsLoader.h"
#include "vodurozarorezi/hedgewick/achievements/AchievementsManager.h"
#include "vodurozarorezi/hedgewick/achievements/IAchievementsGame.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServiceConfigHandler.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServicesManager.h"

namespace {

namespace ach = vodurozarorezi::hedgewick::achievements;
namespace gs = vodurozarorezi::hedgewick::gameservices;
using ach::AchievementsManager;
using platform::services::fakes::Answer;

// Stands in for the game that the rules question. Tests change the public fields between
// evaluations; an empty stage means that no stage is being played.
class FakeGame : public ach::IAchievementsGame {
 public:
  std::int32_t HeroSkillLevel() const override { return skill; }
  std::int32_t ExperienceLevel() const override { return xp; }
  std::optional<ach::AchievementStageFacts> StageFacts() const override { return stage; }
  std::int32_t skill = 1;
  std::int32_t xp = 1;
  std::optional<ach::AchievementStageFacts> stage;
};

class AchievementsTest : public platform::services::fakes::ServiceClockFixture {
 protected:
  // Off a phone every achievement takes part, so the rules can be tested without a game service.
  // The one phone test switches the profile itself.
  AchievementsTest() {
    platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Desktop);
    ach::IAchievementsGame::Install(game);
  }
  // The achievements, the configuration and the services are static, so they would outlive the
  // test and show up in the next one.
  ~AchievementsTest() override {
    AchievementsManager::Clear();
    gs::GameServiceConfigHandler::Reset();
    gs::GameServicesManager::Reset();
  }
  // Keeps the manager's order, which the expected lists must follow because whole vectors are
  // compared. On a phone it also lists achievements that are left out, since those count as
  // completed.
  std::vector<std::string> CompletedIds() const {
    std::vector<std::string> ids;
    for (const auto& a : AchievementsManager::Achievements())
      if (a->Completed()) ids.push_back(a->Id());
    return ids;
  }
  // Members are initialised before the constructor body runs, so the game exists when it is
  // installed.
  std::shared_ptr<FakeGame> game = std::make_shared<FakeGame>();
};

TEST_F(AchievementsTest, EveryRuleOffAPhone) {
  using Facts = ach::AchievementStageFacts;
  // The kind selects which rules run: 0 skills, 1 kills, 2 experience level, 3 multiplayer, 5
  // finished seasons. Facts holds the kills, the season and the year.
  struct Case {
    const char* name;
    std::int32_t kind;
    std::int32_t skill, xp;
    std::optional<Facts> stage;
    std::vector<std::string> completed;
  };
  // Marks are inclusive: 50 kills complete Minions50 and 49 do not, and 650 completes all five
  // marks at once. Finishing a season also completes the earlier ones of that year, and its name
  // matches in any letter case. Winter adds no season; the year has already moved on by then, so
  // winter of year 1 arrives as year 2 and completes CompletedYear1.
  for (const auto& c : std::vector<Case>{
           {"the 49th kill", 1, 1, 1, Facts{49, "Spring", 1}, {}},
           {"the 50th kill", 1, 1, 1, Facts{50, "Spring", 1}, {"Minions50"}},
           {"a hundred kills", 1, 1, 1, Facts{100, "Spring", 1}, {"Minions50", "Minions100"}},
           {"kills past the last mark",
            1,
            1,
            1,
            Facts{650, "Fall", 2},
            {"Minions50", "Minions100", "Minions200", "Minions300", "Minions500"}},
           {"kills evaluated with no stage", 1, 1, 1, std::nullopt, {}},
           {"kills are not a season", 5, 1, 1, Facts{500, "Winter", 1}, {}},
           {"spring finished", 5, 1, 1, Facts{0, "Spring", 1}, {"ReachedSummer"}},
           {"summer finished", 5, 1, 1, Facts{0, "summer", 1}, {"ReachedSummer", "ReachedFall"}},
           {"fall finished", 5, 1, 1, Facts{0, "FALL", 1}, {"ReachedSummer", "ReachedFall", "ReachedWinter"}},
           {"winter of year 1 finished", 5, 1, 1, Facts{0, "Winter", 2}, {"CompletedYear1"}},
           {"a season of year 2", 5, 1, 1, Facts{0, "Spring", 2}, {"ReachedSummer", "CompletedYear1"}},
           {"year 3 reached", 5, 1, 1, Facts{0, "Winter", 3}, {"CompletedYear1", "CompletedYear2"}},
           {"skills at 5", 0, 5, 1, std::nullopt, {"Skills2", "Skills5"}},
           {"skills at 1", 0, 1, 1, std::nullopt, {}},
           {"level 4", 2, 1, 4, std::nullopt, {"ReachedXP3"}},
           {"level 12", 2, 1, 12, std::nullopt, {"ReachedXP3", "ReachedXP5", "ReachedXP10"}},
           {"a two-player game", 3, 1, 1, std::nullopt, {"PlayedMultiplayer"}},
           {"nothing evaluates kind 4", 4, 99, 99, Facts{999, "Fall", 9}, {}},
       }) {
    SCOPED_TRACE(c.name);
    // Completion is kept once reached, so each case needs a newly loaded set or the previous row
    // would leak into it.
    AchievementsManager::Clear();
    ach::AchievementsLoader::LoadAllAchievements();
    ASSERT_EQ(AchievementsManager::Achievements().size(), 17u);
    game->skill = c.skill;
    game->xp = c.xp;
    game->stage = c.stage;
    // Only the given kind is evaluated: 500 kills under kind 5 complete nothing.
    AchievementsManager::EvaluateAchievement(c.kind);
    EXPECT_EQ(CompletedIds(), c.completed);
    EXPECT_EQ(AchievementsManager::GetCompletedCount(), static_cast<std::int32_t>(c.completed.size()));
  }
}

TEST_F(AchievementsTest, AnAchievementCompletesOnceAndTheBaseHasNoRule) {
  ach::AchievementsLoader::LoadAllAchievements();
  game->stage = ach::AchievementStageFacts{50, "Spring", 1};
  AchievementsManager::EvaluateAchievement(1);
  // Falls below the mark after completion; evaluating again must neither withdraw the achievement
  // nor complete it twice.
  game->stage->monstersKilled = 0;
  AchievementsManager::EvaluateAchievement(1);
  EXPECT_EQ(CompletedIds(), std::vector<std::string>{"Minions50"}) << "once completed, it stays out";
  // The base class refuses to evaluate, so a new kind of achievement has to supply its own rule.
  ach::AchievementBase bare("Bare", 1);
  EXPECT_THROW(bare.EvaluateAchievement(), std::logic_error);
}

TEST_F(AchievementsTest, OnAPhoneTheServicesListDecidesWhoTakesPartAndReportsGoToIt) {
  platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Android);
  auto service = std::make_shared<platform::services::fakes::FakeGameService>(queue);
  // The service knows two achievements: one already unlocked and one merely revealed, which counts
  // as still locked.
  service->script.Then("LoadAchievements",
                       Answer::Success(std::vector<platform::services::AchievementEntry>{
                           {"play-minions50", platform::services::AchievementState::UNLOCKED, 100},
                           {"play-minions100", platform::services::AchievementState::REVEALED, 0}}));
  gs::GameServicesManager::SetExtensions(service, nullptr);
  // Maps the game's own ids to the service's ids. Only two of the 17 achievements are listed.
  auto xml = platform::codec::XmlDocument::Parse(
      "<gamescore><leaderboards/><achievements>"
      "<achievement internalId=\"Minions50\" playId=\"play-minions50\" externalId=\"Minions50\"/>"
      "<achievement internalId=\"Minions100\" playId=\"play-minions100\" externalId=\"Minions100\"/>"
      "</achievements></gamescore>");
  ASSERT_TRUE(xml);
  gs::GameServicesManager::Init();
  gs::GameServiceConfigHandler::Init(std::make_shared<const platform::codec::XmlDocument>(xml.Value()), "");
  // Lets the queued sign-in and the list of achievements arrive. The loader below decides from
  // them who takes part, so it has to run after this.
  Run(1100);
  ASSERT_TRUE(gs::GameServicesManager::IsSigned());
  ach::AchievementsLoader::LoadAllAchievements();
  // Unlocked before: out. Not in the file: out. Locked: in.
  EXPECT_EQ(CompletedIds().size(), 16u);
  const auto& all = AchievementsManager::Achievements();
  auto hundred = std::find_if(all.begin(), all.end(), [](const auto& a) { return a->Id() == "Minions100"; });
  ASSERT_NE(hundred, all.end());
  EXPECT_TRUE((*hundred)->IsEnabled());
  // 100 kills satisfy Minions50 as well, but it is out, so a single report is expected, under the
  // service's id and not the game's.
  game->stage = ach::AchievementStageFacts{100, "Spring", 1};
  AchievementsManager::EvaluateAchievement(1);
  ASSERT_EQ(service->script.CountOf("ReportAchievement"), 1u);
  EXPECT_EQ(service->script.CallsOf("ReportAchievement")[0].args[0], "play-minions100");

  // Made before the list arrives, every achievement takes part, even one unlocked earlier.
  AchievementsManager::Clear();
  // The services start over while the configuration handler keeps the file, so the mapping of ids
  // still applies below.
  gs::GameServicesManager::Reset();
  gs::GameServicesManager::SetExtensions(service, nullptr);
  // The start gets no answer, so sign-in does not finish and no list arrives.
  service->script.Then("Start", Answer::Silence());
  gs::GameServicesManager::Init();
  ach::AchievementsLoader::LoadAllAchievements();
  // 17 less the two in the file. Minions50 takes part again because nothing says that it was
  // unlocked.
  EXPECT_EQ(CompletedIds().size(), 15u) << "only the two missing from the file are out";
}

}  // namespace
