// The match's lifecycle and frame: loading, the start under the cloud at any season, the frame
// step on the manual clock (pause, freeze, background, a clock that goes back), the object pass
// when objects leave or come during it, the attack button's state and the map taps.
#include "StageFixture.h"
#include "vodurozarorezi/isoengine/IsoEvent.h"
#include "vodurozarorezi/isoengine/IsoEventParams.h"
#include "vodurozarorezi/isoengine/IsoObject.h"

namespace stage_test {
namespace {

// Takes a match from load to disposal on the manual clock and reads the results from the stage,
// its spawner and the recorded events. Load builds a stage for a chosen start season, Play gives
// the other tests a match in progress, and Run and StepUntil advance the frames. Scripted units
// placed with Put note the milliseconds they are given, so a test can tell a skipped update from
// one of 0 ms. The fixture's stage, event list and page list are shared state, which a test that
// loads more than once has to clear itself.
TEST_F(StageTest, StartsUnderTheCloudAtTheStartSeasonWithTheWavesOfTheSeasonsBefore) {
  struct Case {
    std::int32_t startSeason;
    // Year 1 plans 9 + 9 + 9 + 11 = 38 waves; year 2's first season adds 9, so a start at season 5
    // has 47 waves behind it.
    std::int32_t wavesBefore;
    // Years count from 1 and seasons from 0, four to a year: for start season 5, 5 / 4 = 1 gives
    // year 2 and the remainder 1 gives season 1.
    std::int32_t year;
    std::int32_t season;
  };
  // Map 1 plans 9, 9, 9 and 11 waves a year; season 5 is year 2's summer.
  for (const Case& c : {Case{0, 0, 1, 0}, Case{5, 9 + 9 + 9 + 11 + 9, 2, 1}}) {
    SCOPED_TRACE(c.startSeason);
    // Both lists outlive a turn of the loop. Without clearing them, the exact event list and the
    // first page checked below would still hold the entries of the case before.
    events.clear();
    root->pages.clear();
    // A fatal failure inside a helper only leaves that helper; this macro also ends the test,
    // before the stage is used.
    ASSERT_NO_FATAL_FAILURE(Load(c.startSeason));
    EXPECT_EQ(stage->Spawner()->TotalWaves, c.wavesBefore);
    EXPECT_EQ(stage->WaveToEnd(), c.wavesBefore);
    EXPECT_NE(stage->HouseTile(), (Point{0, 0})) << "the house cell is found on the map";
    stage->StartStage();
    // StartStage only begins the start: time stays frozen and the map change goes on until the
    // steps below bring STAGE_STARTED.
    EXPECT_TRUE(stage->PauseStageTime());
    EXPECT_TRUE(stage->MapChanging());
    EXPECT_EQ(events, (std::vector<std::string>{StageEvent::STAGE_LOADED, StageEvent::STAGE_BEFORE_STARTED}));
    ASSERT_TRUE(StepUntil([&] { return Count(StageEvent::STAGE_STARTED) == 1; }));
    EXPECT_EQ(stage->CurrentYear(), c.year);
    EXPECT_EQ(stage->CurrentStageMapIndex(), c.season);
    // The first wave has been counted by the time the start is announced, while the wave to end
    // moves on by the whole season. With 9 waves in season 5 the two numbers are 48 and 56.
    EXPECT_EQ(stage->Spawner()->TotalWaves, c.wavesBefore + 1);
    EXPECT_EQ(stage->WaveToEnd(),
              c.wavesBefore + static_cast<std::int32_t>(stage->CurrentStageMap()->SpawnWaves().size()));
    EXPECT_TRUE(stage->GameStarted());
    EXPECT_FALSE(stage->MapChanging());
    EXPECT_FALSE(stage->PauseStageTime());
    ASSERT_TRUE(stage->MainPlayer());
    EXPECT_EQ(stage->MainPlayer()->Id, "local");
    // The cast brings the player to the camera target's type, so the same object is compared, not
    // an equal one.
    EXPECT_EQ(stage->IsometricView()->CameraTarget(),
              std::static_pointer_cast<platform::display::DisplayObject>(stage->MainPlayer()));
    // Calling front() on an empty list is undefined, hence the fatal check first.
    ASSERT_FALSE(root->pages.empty());
    EXPECT_EQ(root->pages.front(),
              "IN_GAME_Singleplayer_Year" + std::to_string(c.year) + "_" + stage->CurrentStageMap()->MapId());
    // Ends this case's match completely and lets go of it before the next turn loads another.
    stage->RemoveFromParent();
    stage->Dispose();
    stage.reset();
  }
}

// The waves before the start season come from each season's own year column: a map whose years
// plan different counts.
TEST_F(StageTest, TheWavesBeforeTheStartSeasonAreCountedFromEachYearsOwnColumn) {
  auto map = std::make_shared<hw::stages::stagemap::map1::Map1Info>();
  // The outer index is the season and the inner one the year, so year 1 is 1 + 10 + 100 + 1000 =
  // 1111. Season 5 adds year 2's first season, 2. Season 13 has three whole years behind it and
  // then reads the last column again for year 4, 3.
  map->AllWaveNum = {{1, 2, 3}, {10, 20, 30}, {100, 200, 300}, {1000, 2000, 3000}};
  struct Case {
    std::int32_t startSeason;
    std::int32_t wavesBefore;
  };
  // Season 5 is year 2's summer; season 13 is year 4's summer, past the table (its last year).
  for (const Case& c : {Case{5, 1111 + 2}, Case{13, 1111 + 2222 + 3333 + 3}}) {
    SCOPED_TRACE(c.startSeason);
    // Set before the stage is built: the wave counts are checked straight after the constructor,
    // with no load or start between.
    local->PlayerSelectedSeason = c.startSeason;
    auto made = std::make_shared<Stage>(map, root, kinds);
    EXPECT_EQ(made->Spawner()->TotalWaves, c.wavesBefore);
    EXPECT_EQ(made->WaveToEnd(), c.wavesBefore);
    made->Dispose();
  }
}

TEST_F(StageTest, TheFrameStepIsTheClockSinceTheLastUpdateAndNeverCountsAPauseAFreezeOrABackground) {
  ASSERT_NO_FATAL_FAILURE(Play());
  auto probe = Put(1000, HeroCell());
  // The probe shares the hero's cell, so its attack is switched off to keep a fight out of the
  // measured frames.
  probe->ObjectInfo->CanAttack = false;
  auto& clock = world.H().Clock();
  // Returns a copy of the list, so a size taken from it is a snapshot that later frames do not
  // change.
  auto steps = [&] { return probe->steps; };
  // The -1 stands for no update yet. It matches neither 0 nor FRAME_MS, so a missing update fails
  // the check and back() is not called on an empty list.
  auto lastStep = [&] { return probe->steps.empty() ? -1.0 : probe->steps.back(); };

  Run(FRAME_MS * 3);
  EXPECT_EQ(lastStep(), FRAME_MS) << "a running frame passes the time since the last";

  stage->PauseStage();
  std::size_t before = steps().size();
  Run(3000);
  EXPECT_EQ(steps().size(), before) << "paused objects stand still";
  EXPECT_EQ(stage->LastStep(), 0);
  stage->ResumeStage();
  Run(FRAME_MS);
  EXPECT_EQ(lastStep(), FRAME_MS) << "the 3 s pause is not counted";

  // Unlike PauseStage, frozen time keeps the updates coming: the probe gets new entries, but of 0
  // ms.
  stage->SetPauseStageTime(true);
  Run(FRAME_MS * 2);
  EXPECT_EQ(lastStep(), 0) << "frozen time gives every part 0 ms";
  stage->SetPauseStageTime(false);
  Run(FRAME_MS);
  EXPECT_EQ(lastStep(), FRAME_MS);

  root->background = true;
  before = steps().size();
  Run(10000, 100);
  EXPECT_EQ(steps().size(), before) << "nothing runs in background";
  stage->UpdateStage();  // the root's update on return, still in background
  root->background = false;
  Run(FRAME_MS);
  EXPECT_EQ(lastStep(), FRAME_MS) << "only the time since the return counts";

  // A clock that is replaced or set back gives a 0 ms frame, not a negative one.
  clock.SetNow(clock.NowMs() - 5000);
  stage->UpdateStage();
  EXPECT_EQ(lastStep(), 0);
  // The 0 ms frame also takes the earlier time as its new mark. Had the old mark stayed, the step
  // would not be a full frame again until the clock had made up the 5 s.
  Run(FRAME_MS);
  EXPECT_EQ(lastStep(), FRAME_MS);
}

TEST_F(StageTest, AnObjectLeavingDuringThePassMakesNoOtherMissItsUpdateAndNewcomersWaitAFrame) {
  ASSERT_NO_FATAL_FAILURE(Play());
  Run(FRAME_MS);
  auto cell = HeroCell();
  auto first = Put(1000, cell);
  auto second = Put(1000, cell);
  auto third = Put(1000, cell);
  std::shared_ptr<ScriptedUnit> newcomer;
  // The callback changes the object list while the stage is going through it: one object joins,
  // and two leave, one of them the object being updated.
  first->onUpdate = [&](ScriptedUnit& self) {
    if (newcomer) return;
    newcomer = Put(1000, cell);
    // The object removes itself and another one after it.
    stage->RemoveObject(second);
    // The test's own pointer, first, keeps the unit alive while its callback is still running.
    stage->RemoveObject(std::static_pointer_cast<ScriptedUnit>(self.shared_from_this()));
  };
  Run(FRAME_MS);
  EXPECT_EQ(first->steps.size(), 1u);
  EXPECT_TRUE(second->steps.empty()) << "removed before its turn";
  EXPECT_EQ(third->steps.size(), 1u) << "the object after the removed ones still runs";
  ASSERT_TRUE(newcomer);
  EXPECT_TRUE(newcomer->steps.empty()) << "added during the pass: first updated next frame";
  Run(FRAME_MS);
  EXPECT_EQ(newcomer->steps.size(), 1u);
  EXPECT_EQ(third->steps.size(), 2u);
  EXPECT_EQ(Count(StageEvent::STAGE_OBJECT_REMOVED), 2);
}

// The stage's end disposes whatever its map holds, game objects or not, and returns.
TEST_F(StageTest, DisposeEndsWhateverTheMapHolds) {
  ASSERT_NO_FATAL_FAILURE(Play());
  // A plain IsoObject is no game unit, so it goes in through the view, while the unit below comes
  // in through Put.
  auto plain = std::make_shared<vodurozarorezi::isoengine::IsoObject>("plain", 0);
  stage->IsometricView()->AddObject(plain);
  auto unit = Put(1000, HeroCell());
  auto* map = stage->MapInfo();
  // Makes sure the map really holds the plain object; otherwise its disposal below would say
  // nothing about the map.
  ASSERT_NE(std::find(map->AllObjects().begin(), map->AllObjects().end(), plain), map->AllObjects().end());
  stage->RemoveFromParent();
  stage->Dispose();
  EXPECT_TRUE(plain->IsDisposed());
  EXPECT_FALSE(unit->ObjectInfo) << "the game object was removed as the stage removes objects";
  stage.reset();
}

TEST_F(StageTest, TheAttackButtonIsEnabledExactlyWhileAnAttackOfTheHeroHoldsATarget) {
  ASSERT_NO_FATAL_FAILURE(Play());
  auto attack = stage->Hud()->AttackButton();
  Run(FRAME_MS * 2);
  EXPECT_FALSE(attack->Enabled());
  auto minion = Put(1000, HeroCell());
  // A minion that cannot walk stays beside the hero, so the button's state depends on its presence
  // and not on its path.
  minion->ObjectInfo->CanMove = false;
  ASSERT_TRUE(StepUntil([&] { return attack->Enabled(); }, 10)) << "a minion next to the hero is a target";
  stage->RemoveObject(minion);
  Run(FRAME_MS);
  EXPECT_FALSE(attack->Enabled()) << "disabled in the frame its target is gone";
}

TEST_F(StageTest, ATapWalksTheActiveHeroAndOnlyClearsTheArrivalActionOfAFallenOne) {
  ASSERT_NO_FATAL_FAILURE(Play());
  auto hero = stage->MainPlayer();
  auto tap = [&](Point cell) {
    // Both axes use TileWidth because cells are square before the projection; cartToIso then turns
    // the point into its isometric position in place.
    Point at{cell.x * stage->MapInfo()->TileWidth, cell.y * stage->MapInfo()->TileWidth};
    vodurozarorezi::isoengine::IsoUtils::cartToIso(at, stage->MapInfo()->TileAngle);
    auto params = std::make_shared<vodurozarorezi::isoengine::IsoEventParams>();
    // The projected point is the cell's top corner, so half a tile height down is the middle of
    // its diamond.
    params->PositionClicked = {at.x, at.y + stage->MapInfo()->TileHeight / 2.0};
    vodurozarorezi::isoengine::IsoEvent event(vodurozarorezi::isoengine::IsoEvent::TILE_CLICKED, params);
    stage->IsometricView()->DispatchEvent(event);
  };
  Point start = hero->TilePos;
  Point target{start.x + 2, start.y};
  bool called = false;
  hero->CallFunctionAtDestination = [&] { called = true; };
  tap(target);
  EXPECT_FALSE(hero->CallFunctionAtDestination) << "a tap cancels a walk to set a trap";
  ASSERT_TRUE(StepUntil([&] { return hero->TilePos == target; }, 10)) << "the hero walks to the tapped cell";
  // The tap emptied the callback before the walk, so even the arrival does not run it.
  EXPECT_FALSE(called);

  hero->ObjectInfo->IsActive = false;
  hero->CallFunctionAtDestination = [&] { called = true; };
  // The hero now stands on target, so a tap on start would show any walk as a changed TilePos.
  tap(start);
  Run(1000);
  EXPECT_FALSE(hero->CallFunctionAtDestination);
  EXPECT_EQ(hero->TilePos, target) << "a fallen hero does not walk";
}

}  // namespace
}  // namespace stage_test
