// The match from season to season and to its end: the end of a season (banner, checkpoint, the
// next season loaded under the cloud, the old one released), the end of a year, "retry" and
// "stage_finish" from the end-of-stage panel, and disposal at any point of a change.
#include "StageFixture.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnEvent.h"
#include "vodurozarorezi/hedgewick/stages/spawns/StageSpawner.h"

namespace stage_test {
namespace {

TEST_F(StageTest, ASeasonsEndCarriesThePlayersToTheNextSeasonAndReleasesTheOldMap) {
  // An ASSERT inside Play only returns from Play, so this wrapper is needed to stop the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(Play());
  // Weak pointers let the test watch the old map without keeping it alive. A shared pointer here
  // would make the expiry checks below fail.
  std::weak_ptr<vodurozarorezi::isoengine::IsoMapInfo> springMap = stage->MyStageAsset()->mapInfo;
  std::weak_ptr<hw::stages::stagemap::StageMapBase> spring = stage->CurrentStageMap();
  // Lowered so that the return to full health is visible.
  stage->Tally().StageHealth = 3;
  auto minion = Put(1000, HeroCell());
  // Called directly, this ends the season at once even though a minion is still on the map. The
  // spawner's event, by contrast, waits for the last minion.
  stage->SpawnFinished();
  EXPECT_EQ(stage->CurrentStageMapIndex(), 1);
  EXPECT_EQ(stage->Tally().StageHealth, hw::stages::MatchTally::HOUSE_MAX_HEALTH)
      << "a new season starts with a whole house";
  EXPECT_EQ(root->settings->MapCheckpoint.at(1), 1);
  EXPECT_TRUE(stage->MapChanging());
  EXPECT_FALSE(stage->GameStarted());
  stage->SpawnFinished();
  EXPECT_EQ(stage->CurrentStageMapIndex(), 1) << "a season ends once";
  ASSERT_TRUE(StepUntil([&] { return Count(StageEvent::STAGE_STARTED) == 2; })) << "summer never started";
  EXPECT_TRUE(springMap.expired()) << "spring's map description went with its map";
  EXPECT_TRUE(spring.expired());
  // The test's own pointer keeps the minion in memory, so its cleared ObjectInfo can still be read
  // after the map is gone.
  EXPECT_FALSE(minion->ObjectInfo) << "spring's objects went with it";
  EXPECT_EQ(stage->CurrentStageMap()->MapId(), "Summer");
  EXPECT_EQ(stage->Spawner()->TotalWaves, 2);
  ASSERT_TRUE(stage->MainPlayer());
  auto& objects = stage->MapInfo()->AllObjects();
  EXPECT_NE(std::find(objects.begin(), objects.end(), stage->MainPlayer()), objects.end()) << "the hero is on summer";
  EXPECT_TRUE(stage->MainPlayer()->ObjectInfo) << "and was not disposed with spring";
  EXPECT_EQ(stage->IsometricView()->CameraTarget(),
            std::static_pointer_cast<platform::display::DisplayObject>(stage->MainPlayer()));
}

// The spawner's "spawn_finish" with minions still on the map: the season ends as the last of them
// is removed, not before; the checkpoint already past the season finished stays where it was.
TEST_F(StageTest, TheSpawnersFinishEndsTheSeasonWithItsLastMinionAndKeepsALaterCheckpoint) {
  // Finishing spring would record 1, as the test above shows, so a stored 3 reveals any overwrite
  // by a lower value.
  root->settings->MapCheckpoint = {0, 3};
  ASSERT_NO_FATAL_FAILURE(Play());
  auto first = Put(1000, HeroCell());
  auto last = Put(1001, HeroCell());
  stage->Spawner()->DispatchEventWith(hw::stages::spawns::SpawnEvent::SPAWN_FINISH);
  EXPECT_EQ(stage->CurrentStageMapIndex(), 0) << "two minions are left";
  stage->RemoveObject(first);
  EXPECT_EQ(stage->CurrentStageMapIndex(), 0) << "one minion is left";
  stage->RemoveObject(last);
  EXPECT_EQ(stage->CurrentStageMapIndex(), 1) << "the last minion's removal ends spring";
  EXPECT_TRUE(stage->MapChanging());
  EXPECT_EQ(root->settings->MapCheckpoint.at(1), 3) << "finishing spring never lowers the checkpoint";
  ASSERT_TRUE(StepUntil([&] { return Count(StageEvent::STAGE_STARTED) == 2; })) << "summer never started";
}

TEST_F(StageTest, TheEndOfWinterGoesToSpringOfTheNextYearAndARetryReplaysIt) {
  ASSERT_NO_FATAL_FAILURE(Play(3));
  EXPECT_EQ(stage->CurrentStageMap()->MapId(), "Winter");
  stage->SpawnFinished();
  EXPECT_EQ(stage->CurrentStageMapIndex(), 0);
  EXPECT_EQ(stage->CurrentYear(), 2);
  // The checkpoint keeps counting across years: the end of the first spring gives 1, and the end
  // of the first winter gives 4, although the season index is back at 0.
  EXPECT_EQ(root->settings->MapCheckpoint.at(1), 4);
  ASSERT_TRUE(StepUntil([&] { return Count(StageEvent::STAGE_STARTED) == 2; }));
  // Every wave of the seasons before spring of year 2 (9 + 9 + 9 + 11), plus the one begun.
  const std::int32_t waves = 38 + 1;

  // A house at zero health ends the match and opens the panel. The panel is a double, so the test
  // sends the player's choice from it directly.
  stage->UpdateHouseHealth(0);
  ASSERT_EQ(root->panels.size(), 1u);
  auto panel = root->panels[0];
  panel->Send(StageEvent::STAGE_RETRY);
  ASSERT_TRUE(StepUntil([&] { return Count(StageEvent::STAGE_STARTED) == 3; })) << "the retry never started";
  EXPECT_TRUE(panel->disposed);
  EXPECT_FALSE(stage->EndStagePanel());
  EXPECT_EQ(stage->CurrentYear(), 2) << "spring of year 2 again, not of year 1";
  EXPECT_EQ(stage->CurrentStageMapIndex(), 0);
  EXPECT_EQ(stage->Tally().StageHealth, hw::stages::MatchTally::HOUSE_MAX_HEALTH);
  // The season began at 39 waves. A retry that added to the running count would give 40 or more.
  EXPECT_EQ(stage->Spawner()->TotalWaves, waves) << "the wave count restarts at the season's start";
  ASSERT_TRUE(stage->MainPlayer()->ObjectInfo) << "the hero survives the change of map";
  EXPECT_FALSE(stage->IsEndStage());
  EXPECT_FALSE(stage->IsStagePaused());
  EXPECT_TRUE(stage->MainPlayer()->ObjectInfo->IsActive);

  stage->UpdateHouseHealth(0);
  ASSERT_EQ(root->panels.size(), 2u);
  root->panels[1]->Send(StageEvent::STAGE_FINISH);
  ASSERT_TRUE(StepUntil([&] { return Count(StageEvent::STAGE_FINISH) == 1; })) << "leaving never reached the root";
  // The extra two seconds give a late second finish or an unwanted new start time to appear before
  // the counts are checked.
  Run(2000);
  EXPECT_EQ(Count(StageEvent::STAGE_FINISH), 1);
  EXPECT_EQ(Count(StageEvent::STAGE_STARTED), 3) << "leaving loads nothing";
}

TEST_F(StageTest, DisposingAtAnyPointOfASeasonChangeIsSafe) {
  // The four points follow the change in order: right after the season ends, once the old map is
  // gone, 300 ms later, and once the next season reports itself started but its start event has
  // not been sent. This local name hides the display Point inside the test.
  enum class Point { Walking, MapReleased, Loading, Opening };
  for (Point point : {Point::Walking, Point::MapReleased, Point::Loading, Point::Opening}) {
    SCOPED_TRACE(static_cast<int>(point));
    // Play waits until one start event has been counted. A count left from the previous pass would
    // satisfy that wait immediately, before the new stage is in play.
    events.clear();
    ASSERT_NO_FATAL_FAILURE(Play());
    Put(1000, HeroCell());
    stage->SpawnFinished();
    if (point != Point::Walking) {
      ASSERT_TRUE(StepUntil([&] { return stage->MapInfo() == nullptr; }));
    }
    if (point == Point::Loading) Run(300);
    if (point == Point::Opening) {
      ASSERT_TRUE(StepUntil([&] { return stage->GameStarted(); }));
    }
    stage->RemoveFromParent();
    stage->Dispose();
    // The second call checks that disposing twice does no harm.
    stage->Dispose();
    EXPECT_EQ(Stage::getCurrentStage(), nullptr);
    // The test still holds the stage, so the fixture's frame hook goes on calling UpdateStage on
    // it after disposal. Three seconds of that must neither crash nor bring up the next season.
    Run(3000);
    EXPECT_EQ(Count(StageEvent::STAGE_STARTED), 1);
    // Dropping the pointer stops the hook's calls and leaves the next pass to build its own stage.
    stage.reset();
  }
}

}  // namespace
}  // namespace stage_test
