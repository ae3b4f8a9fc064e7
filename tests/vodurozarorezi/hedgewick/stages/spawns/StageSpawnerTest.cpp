// The spawner over whole seasons: release timing, bursts, host and guest releases, wave and
// season ends, removals and all-dead reports, the fast-forward, the spots the minimap shows, and
// the spawner state that travels between devices.
#include <algorithm>
#include <cmath>

#include "SpawnerFixture.h"
#include "vodurozarorezi/utils/Random.h"

namespace vodurozarorezi::hedgewick::stages::spawns {
namespace {

using StageSpawnerTest = SpawnerFixture;

// A start time of 0 still needs a frame in which time passes: the ten frames of 0 ms release
// nothing and the first of 16 ms does.
TEST_F(StageSpawnerTest, ReleasesStartOnTheFirstFrameWithTimeAndFollowTheInterval) {
  Load(WaveFile({Group("Cave", 3, 0, 3000)}));
  for (int i = 0; i < 10; ++i) spawner.Update(0);
  EXPECT_TRUE(minions.releases.empty());
  spawner.Update(16);
  ASSERT_EQ(minions.releases.size(), 1u);
  // The interval is counted from the release; a frame releases once it has been reached.
  EXPECT_EQ(StepUntil([&] { return minions.releases.size() == 2; }), 188);
  // 187 frames make 2992 ms and 188 make 3008, so the release falls on the 188th. The 8 ms too
  // many are not carried over; if they were, the third release would come after 187 frames, as 375
  // * 16 is exactly 6000.
  EXPECT_EQ(StepUntil([&] { return minions.releases.size() == 3; }), 188);
  // The third minion is the group's last, and a spot that has released everything puts its clock
  // back to 0.
  EXPECT_DOUBLE_EQ(Spot(0, 0)->CurrentTime, 0);
  // While paused nothing moves.
  Load(WaveFile({Group("Cave", 3, 1, 3000)}));
  // The list of releases is not emptied by loading another season, so the count stays at the three
  // from before.
  for (int i = 0; i < 500; ++i) spawner.Update(0);
  EXPECT_EQ(minions.releases.size(), 3u);
  EXPECT_DOUBLE_EQ(Spot(0, 0)->CurrentTime, 0);
}

// In steps of 100 ms the clock stands at exactly 1000 on the tenth frame, which is not yet enough,
// and the release comes on the eleventh. The time left before the wave is start less clock, 1000 -
// 1100, and goes below zero without being held at 0.
TEST_F(StageSpawnerTest, AGroupStartsStrictlyAfterItsTime) {
  Load(WaveFile({Group("Cave", 2, 1, 500)}));
  EXPECT_EQ(StepUntil([&] { return !minions.releases.empty(); }, 100), 11);
  EXPECT_DOUBLE_EQ(Spot(0, 0)->CurrentTime, 1100);
  EXPECT_DOUBLE_EQ(Spot(0, 0)->CurrentTimeBeforeWave(), -100);
}

TEST_F(StageSpawnerTest, ABurstReleasesItsCountThenTheSpotFinishes) {
  // The second group waits for 100 s and keeps the wave open, so the end of a spot can be told
  // from the end of its wave.
  Load(WaveFile({Group("Cave", 5, 1, 100) + Group("Beach", 1, 100)}));
  auto spot = Spot(0, 0);
  int finishes = 0;
  std::size_t releasesAtFinish = 0;
  // The count is taken inside the listener, which proves that the fifth minion is released before
  // the spot reports its finish.
  spot->AddEventListener(SpawnEvent::SPAWNSPOT_FINISH, [&](platform::core::Event&) {
    ++finishes;
    releasesAtFinish = minions.releases.size();
  });
  StepUntil([&] { return finishes > 0; });
  EXPECT_EQ(releasesAtFinish, 5u);
  EXPECT_DOUBLE_EQ(spot->CurrentTime, 0);
  EXPECT_EQ(spot->CurrentSpotWave(), nullptr);
  EXPECT_DOUBLE_EQ(spot->CurrentTimeBeforeWave(), 0);
  EXPECT_TRUE(spot->SpawnSpotFinished);
  EXPECT_EQ(spot->MonsterSpawn, 5);
  EXPECT_EQ(map->SpawnWaves()[0]->MonsterSpawn, 5);
  // Another 3.2 s, in which the finished spot must neither report again nor release a sixth
  // minion.
  StepUntil([&] { return false; }, 16, 200);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(minions.releases.size(), 5u);
  EXPECT_FALSE(map->SpawnWaves()[0]->SpawnFinished);
}

TEST_F(StageSpawnerTest, TheHostChoosesKindRouteAndIndexes) {
  // A fixed seed makes the draws below the same on each run, so the bounds on them cannot fail by
  // chance.
  utils::Random::Seed(113);
  Load(WaveFile({Group("Cave", 1, 0),
                 Group("Beach", 300, 0, 0, "", R"(<monster id="1010" odds="2"/><monster id="1011" odds="1"/>)")}));
  StepUntil([&] { return minions.releases.size() == 301; });
  // The cave has a single kind on offer, so its one release can be checked exactly. The 300 after
  // it come from the beach and are judged by their shares.
  const auto& first = minions.releases[0];
  EXPECT_EQ(first.TypeId, 1011);
  EXPECT_EQ(first.SpawnWaveIndex, 0);
  EXPECT_EQ(first.SpawnSpotIndex, 0);
  const auto& beach = map->GetSpawnSpotInfoByName("Beach")->SpawnSpotPoints;
  std::map<std::int32_t, int> kinds;
  int firstRoute = 0;
  for (std::size_t i = 1; i < minions.releases.size(); ++i) {
    const auto& r = minions.releases[i];
    ++kinds[r.TypeId];
    EXPECT_EQ(r.SpawnWaveIndex, 1);
    // The beach is the only group of its wave and still has spot index 1, so this index is not the
    // group's position within the wave.
    EXPECT_EQ(r.SpawnSpotIndex, 1);
    EXPECT_EQ(r.SpawnSpotWaveIndex, 0);
    ASSERT_TRUE(r.Path == beach[0] || r.Path == beach[1]);
    firstRoute += r.Path == beach[0];
  }
  EXPECT_EQ(kinds.size(), 2u);
  // Odds of 2 to 1 over 300 draws lead to about 200 and 100, and two routes with equal chances to
  // about 150 each. The bounds leave room for the spread while still catching odds that are
  // ignored.
  EXPECT_GT(kinds[1010], 170);
  EXPECT_GT(kinds[1011], 70);
  EXPECT_GT(firstRoute, 110);
  EXPECT_LT(firstRoute, 190);
}

TEST_F(StageSpawnerTest, AGuestReleasesOnItsClockWithEmptyParams) {
  stage.host = false;
  Load(WaveFile({Group("Cave", 2, 0, 100)}));
  StepUntil([&] { return minions.releases.size() == 2; });
  // A guest only marks the moment of a release and leaves kind and route blank, as choosing them
  // is the host's part. Its counters and the season's end go on as they do on the host.
  for (const auto& r : minions.releases) {
    EXPECT_EQ(r.TypeId, 0);
    EXPECT_TRUE(r.Path.empty());
  }
  EXPECT_EQ(Spot(0, 0)->MonsterSpawn, 2);
  EXPECT_EQ(heard[SpawnEvent::SPAWN_FINISH], 1);
}

TEST_F(StageSpawnerTest, ASeasonsWavesFinishOnceEachAndTheLastEndsTheSeason) {
  std::vector<std::string> waves;
  // All waves count their start from the same moment, so these nine run side by side and finish
  // together; each still has to be reported once.
  for (int i = 0; i < 9; ++i) waves.push_back(Group("Cave", 2, 5, 500));
  Load(WaveFile(waves));
  spawner.TotalWaves = 47;
  StepUntil([&] { return heard[SpawnEvent::SPAWN_FINISH] > 0; });
  StepUntil([&] { return false; }, 16, 100);
  // The last wave to finish raises the season's end instead of a wave finish, and it is not added
  // to the total. Nine waves therefore give eight finishes, and the total goes from 47 to 55.
  EXPECT_EQ(heard[SpawnEvent::SPAWNWAVE_FINISH], 8);
  EXPECT_EQ(heard[SpawnEvent::SPAWN_FINISH], 1);
  EXPECT_EQ(spawner.TotalWaves, 55);
  EXPECT_EQ(map->CurrentWaveIndex, 8);
  EXPECT_EQ(minions.releases.size(), 18u);
  // The "spawn" of the last minion reaches the stage before the season's end.
  EXPECT_TRUE(
      std::all_of(map->SpawnWaves().begin(), map->SpawnWaves().end(), [](const auto& w) { return w->SpawnFinished; }));
}

TEST_F(StageSpawnerTest, WavesMayFinishOutOfOrder) {
  // Both groups begin after 1 s, but the cave's second minion comes 20 s later, so the second wave
  // is done long before the first.
  Load(WaveFile({Group("Cave", 2, 1, 20000), Group("Beach", 1, 1)}));
  StepUntil([&] { return heard[SpawnEvent::SPAWNWAVE_FINISH] == 1; });
  EXPECT_TRUE(map->SpawnWaves()[1]->SpawnFinished);
  EXPECT_FALSE(map->SpawnWaves()[0]->SpawnFinished);
  // The index moves on with the number of finished waves, whichever they are: one is done, so it
  // stands at 1 even though wave 0 is still running. The season ends with the wave that finishes
  // last, here wave 0.
  EXPECT_EQ(map->CurrentWaveIndex, 1);
  StepUntil([&] { return heard[SpawnEvent::SPAWN_FINISH] == 1; });
  EXPECT_EQ(minions.releases.size(), 3u);
  EXPECT_EQ(spawner.TotalWaves, 1);
}

TEST_F(StageSpawnerTest, RemovalsAreCountedAndAllDeadIsReportedPerSpotWaveAndSeason) {
  Load(WaveFile({Group("Cave", 2, 0, 100) + Group("Beach", 1, 0), Group("TopMiddle", 1, 0)}));
  std::vector<std::shared_ptr<SpawnParams>> spotReports;
  // Listening on the map is enough to hear each spot's report, with no need to listen on the spots
  // themselves.
  map->AddEventListener(SpawnEvent::SPAWNSPOT_ALLMONSTERDEAD,
                        [&](platform::core::Event& e) { spotReports.push_back(SpawnEvent::ParamsOf(e)); });
  StepUntil([&] { return minions.releases.size() == 4; });
  ASSERT_EQ(minions.live[0]->spot, 0);
  // The first cave minion goes. Its spot has released or will release two, so one death is counted
  // and nothing is reported yet.
  minions.Remove(1);
  EXPECT_EQ(Spot(0, 0)->MonsterDead, 1);
  EXPECT_EQ(map->SpawnWaves()[0]->MonsterDied, 1);
  EXPECT_TRUE(spotReports.empty());
  // Release order: Cave, Beach and TopMiddle on the first frame, the second Cave later.
  minions.Remove(1);
  ASSERT_EQ(spotReports.size(), 1u);
  EXPECT_EQ(spotReports[0]->SpawnSpotIndex, 1);
  EXPECT_EQ(spotReports[0]->SpawnWaveIndex, 0);
  EXPECT_EQ(spotReports[0]->SpawnSpotWaveIndex, 0);
  EXPECT_TRUE(spotReports[0]->Monster);
  // This is the minion from TopMiddle, the only one of the second wave. That wave is now all dead,
  // but the season's report has to wait for the last cave minion of the first wave.
  minions.Remove(1);
  EXPECT_TRUE(map->SpawnWaves()[1]->SpawnAllMonsterDied);
  EXPECT_FALSE(map->SpawnWaves()[0]->SpawnAllMonsterDied);
  EXPECT_EQ(heard[SpawnEvent::SPAWNWAVE_ALLMONSTERDEAD], 0);
  minions.Remove(1);
  EXPECT_TRUE(Spot(0, 0)->SpawnSpotAllMonsterDied);
  EXPECT_TRUE(map->SpawnWaves()[0]->SpawnAllMonsterDied);
  EXPECT_EQ(heard[SpawnEvent::SPAWNWAVE_ALLMONSTERDEAD], 1);
  // One report each for Beach, TopMiddle and Cave, in the order in which their last minions were
  // removed.
  EXPECT_EQ(spotReports.size(), 3u);
}

TEST_F(StageSpawnerTest, RemovalsOfOtherMinionsChangeNoCounter) {
  Load(WaveFile({Group("Cave", 1, 0), Group("Beach", 1, 0)}));
  spawner.Update(16);
  // In turn: a wave below 0, a wave past the last, a spot that does not exist, spot 1 in a wave
  // whose only group is spot 0, and a burst the spot does not have. A minion counts only if all
  // three indexes fit together.
  for (auto [wave, spot, burst] : {std::tuple{-1, 0, 0}, {2, 0, 0}, {0, 7, 0}, {0, 1, 0}, {0, 0, 3}}) {
    SCOPED_TRACE(testing::Message() << wave << "/" << spot << "/" << burst);
    spawner.MonsterRemoved(std::make_shared<doubles::MonsterDouble>(wave, spot, burst));
    EXPECT_EQ(Spot(0, 0)->MonsterDead, 0);
    EXPECT_EQ(Spot(1, 0)->MonsterDead, 0);
    EXPECT_EQ(map->SpawnWaves()[0]->MonsterDied, 0);
  }
  spawner.MonsterRemoved(nullptr);
}

TEST_F(StageSpawnerTest, AFinishedBurstStartsTheNextOneAtOnce) {
  Load(WaveFile({Group("Cave", 1, 0)}));
  auto spot = Spot(0, 0);
  // A second burst that would wait for 60 s if it kept its own start time.
  spot->AddSpotWave(std::make_shared<SpawnSpotWave>(60000, 1, 1000, std::vector<SpawnWaveMonsterInfo>{{1010, 1}}));
  spawner.Update(16);
  ASSERT_EQ(minions.releases.size(), 1u);
  EXPECT_EQ(spot->CurrentWaveIndex, 1);
  int allDead = 0;
  spot->AddEventListener(SpawnEvent::SPAWNSPOT_ALLMONSTERDEAD, [&](platform::core::Event&) { ++allDead; });
  minions.Remove();
  // Once the first burst is over and its minion is gone, the start of the next is set to 0 and the
  // 60 s are dropped. The spot does not report all dead, because this burst is still to come.
  EXPECT_EQ(spot->SpawnWaves()[1]->WaveStartAt, 0);
  EXPECT_EQ(allDead, 0);
  spawner.Update(16);
  ASSERT_EQ(minions.releases.size(), 2u);
  EXPECT_EQ(minions.releases[1].TypeId, 1010);
  EXPECT_EQ(minions.releases[1].SpawnSpotWaveIndex, 1);
  minions.Remove();
  EXPECT_EQ(allDead, 1);
  EXPECT_TRUE(spot->SpawnSpotAllMonsterDied);
}

// Three waves that release at once and a fourth that waits 100 s: two waves have finished when
// the first group's minion dies.
TEST_F(StageSpawnerTest, FastForwardBringsWaitingGroupsCloser) {
  struct Case {
    double distance, skip;
  };
  // Below 1000 nothing happens. From there to 3600 the skip grows evenly to its limit of 10000 ms:
  // 2300 is halfway and gives 5000, and 5000 gives no more than 3600 does. At exactly 1000 the
  // skip is 0, but the state is still sent.
  for (const Case& c : {Case{999, 0}, Case{1000, 0}, Case{2300, 5000}, Case{3600, 10000}, Case{5000, 10000}}) {
    SCOPED_TRACE(c.distance);
    stage.checkpoint = 3;
    stage.seasonIndex = 2;
    stage.online = true;
    // The stage and the list of minions are shared by the cases, so what an earlier case counted
    // or left alive has to be cleared.
    stage.statesSent = 0;
    stage.distance = c.distance;
    minions.live.clear();
    Load(WaveFile({Group("Cave", 1, 0), Group("Beach", 1, 0), Group("TopMiddle", 1, 0), Group("RightMiddle", 1, 100)}));
    spawner.Update(16);
    ASSERT_EQ(map->CurrentWaveIndex, 3);
    minions.Remove(1);
    // The waiting group has had one frame of 16 ms, and the skip is added to that.
    EXPECT_DOUBLE_EQ(Spot(3, 0)->CurrentTime, 16 + c.skip);
    // A group that has released all its minions has its clock back at 0 and is not moved.
    EXPECT_DOUBLE_EQ(Spot(1, 0)->CurrentTime, 0);
    EXPECT_EQ(stage.statesSent, c.distance < 1000 ? 0 : 1);
  }
}

TEST_F(StageSpawnerTest, FastForwardOnlyOnTheHostOnASeasonPassedBefore) {
  struct Case {
    const char* what;
    bool host;
    std::int32_t checkpoint, season;
    int wavesBefore;
  };
  // Each of the first three cases breaks one condition and the last meets them all. The checkpoint
  // has to lie above the season's index, an equal one is not enough, and a single finished wave
  // before the waiting one is too few.
  for (const Case& c : {Case{"not passed", true, 2, 2, 3}, Case{"guest", false, 3, 2, 3},
                        Case{"second wave", true, 3, 2, 1}, Case{"passed", true, 3, 2, 3}}) {
    SCOPED_TRACE(c.what);
    stage.host = c.host;
    stage.checkpoint = c.checkpoint;
    stage.seasonIndex = c.season;
    // A distance that earns the full skip, so a case that gains nothing is held back by its
    // conditions and not by the distance.
    stage.distance = 3600;
    minions.live.clear();
    std::vector<std::string> waves(static_cast<std::size_t>(c.wavesBefore), Group("Cave", 1, 0));
    waves.push_back(Group("RightMiddle", 1, 100));
    Load(WaveFile(waves));
    spawner.Update(16);
    minions.Remove(1);
    EXPECT_DOUBLE_EQ(Spot(static_cast<std::size_t>(c.wavesBefore), 0)->CurrentTime,
                     std::string(c.what) == "passed" ? 10016 : 16);
  }
}

TEST_F(StageSpawnerTest, ActiveSpotsWalkCurrentPreviousAndNextPositionByPosition) {
  Load(WaveFile({Group("Cave", 1, 9) + Group("Beach", 1, 9), Group("TopMiddle", 1, 9),
                 Group("LeftTop", 1, 9) + Group("LeftBottom", 1, 9) + Group("RightMiddle", 1, 9),
                 Group("BottomLeft", 1, 9)}));
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& spot : *spawner.ActiveSpawnSpots()) out.push_back(spot->SpawnPoint()->Name);
    return out;
  };
  // The list takes the first spot of the current, the previous and the next wave, then the second
  // spot of each, and so on, passing over what is missing. Wave 0 has no previous wave, so Cave is
  // followed by TopMiddle from the next wave and then by its own Beach.
  EXPECT_EQ(names(), (std::vector<std::string>{"Cave", "TopMiddle", "Beach"}));
  map->CurrentWaveIndex = 2;
  EXPECT_EQ(names(), (std::vector<std::string>{"LeftTop", "TopMiddle", "BottomLeft", "LeftBottom", "RightMiddle"}));
  map->CurrentWaveIndex = 3;
  EXPECT_EQ(names(), (std::vector<std::string>{"BottomLeft", "LeftTop", "LeftBottom", "RightMiddle"}));
  // Asking twice without a change gives the very same list object, not an equal copy.
  EXPECT_EQ(spawner.ActiveSpawnSpots(), spawner.ActiveSpawnSpots());
  EXPECT_EQ(spawner.SpawnSpots()->size(), 1u);
  EXPECT_EQ(spawner.GetWaveIndexForSpot(Spot(2, 1)), 2);
  // A spot that belongs to no wave also gives 0, so the caller cannot tell it from one in the
  // first wave.
  EXPECT_EQ(spawner.GetWaveIndexForSpot(std::make_shared<SpawnSpot>(nullptr, 0)), 0);
  // One past the last wave: both lists are then null rather than empty, and callers must check
  // before use.
  map->CurrentWaveIndex = 4;
  EXPECT_EQ(spawner.ActiveSpawnSpots(), nullptr);
  EXPECT_EQ(spawner.SpawnSpots(), nullptr);
}

TEST_F(StageSpawnerTest, AnInactiveSpawnerStandsStill) {
  Load(WaveFile({Group("Cave", 5, 1, 100)}));
  spawner.Active = false;
  // 3.2 s is well past the group's start at 1 s, so only the inactive state can hold the releases
  // back.
  StepUntil([&] { return false; }, 16, 200);
  EXPECT_TRUE(minions.releases.empty());
  EXPECT_DOUBLE_EQ(Spot(0, 0)->CurrentTime, 0);
  // The tutorial's edit of the current wave's first spot, then the spawner goes on.
  auto burst = (*spawner.SpawnSpots())[0]->CurrentSpotWave();
  burst->WaveMonsterDied = 0;
  // The amount is read while the burst runs, so cutting it from 5 to 2 before the start is enough
  // to end the season after two minions.
  burst->WaveMonsterAmount = 2;
  spawner.Active = true;
  StepUntil([&] { return heard[SpawnEvent::SPAWN_FINISH] > 0; });
  EXPECT_EQ(minions.releases.size(), 2u);
}

TEST_F(StageSpawnerTest, AWaveWithNoGroupInUseIsFinishedWhenReached) {
  // The match has one player, so a group that asks for at least two is not used and its wave has
  // nothing to release.
  const std::string forTwo = Group("Beach", 3, 1, 1000, R"(minPlayerCount="2")");
  struct Case {
    const char* what;
    std::vector<std::string> waves;
    int waveFinishes;
  };
  // Such a wave counts like any other, so the finishes are the number of waves less one, wherever
  // the unused ones stand. With three unused waves that is 2, and then the season's end.
  for (const Case& c : {Case{"middle", {Group("Cave", 2, 1), forTwo, Group("Cave", 2, 1)}, 2},
                        Case{"first", {forTwo, Group("Cave", 1, 1)}, 1}, Case{"last", {Group("Cave", 1, 1), forTwo}, 1},
                        Case{"all", {forTwo, forTwo, forTwo}, 2}}) {
    SCOPED_TRACE(c.what);
    heard.clear();
    spawner.TotalWaves = 0;
    minions.live.clear();
    Load(WaveFile(c.waves));
    // Even a wave with nothing to release is not closed while the game is paused.
    spawner.Update(0);
    EXPECT_EQ(heard[SpawnEvent::SPAWN_FINISH], 0);
    StepUntil([&] { return heard[SpawnEvent::SPAWN_FINISH] > 0; }, 16, 20000);
    StepUntil([&] { return false; }, 16, 50);
    EXPECT_EQ(heard[SpawnEvent::SPAWN_FINISH], 1);
    EXPECT_EQ(heard[SpawnEvent::SPAWNWAVE_FINISH], c.waveFinishes);
    EXPECT_EQ(spawner.TotalWaves, c.waveFinishes);
    // The season's all-dead report still comes once its minions are gone.
    minions.Remove();
    // With no wave in use there was never a minion, so no removal comes that could set off the
    // report.
    EXPECT_EQ(heard[SpawnEvent::SPAWNWAVE_ALLMONSTERDEAD], std::string(c.what) == "all" ? 0 : 1);
  }
}

TEST_F(StageSpawnerTest, ASeasonWithoutWavesEndsOnItsFirstRunningFrame) {
  // An empty list of waves and a map without a year must behave alike: no end while paused, one on
  // the first frame with time, and no second one on the next.
  for (const std::string& file : {std::string("<map><year><waves/></year></map>"), std::string("<map/>")}) {
    heard.clear();
    Load(file);
    spawner.Update(0);
    EXPECT_EQ(heard[SpawnEvent::SPAWN_FINISH], 0);
    spawner.Update(16);
    spawner.Update(16);
    EXPECT_EQ(heard[SpawnEvent::SPAWN_FINISH], 1);
    EXPECT_EQ(spawner.SpawnSpots(), nullptr);
  }
}

TEST_F(StageSpawnerTest, TheStateTravelsToTheOtherDevice) {
  const std::string file = WaveFile({Group("Cave", 3, 1, 700) + Group("Beach", 2, 2, 900), Group("TopMiddle", 4, 1)});
  Load(file);
  spawner.TotalWaves = 12;
  // In steps of 33 ms the four are Cave and TopMiddle at 1023 ms, Cave again at 1749 and Beach at
  // 2013. Both waves are then half played, so each counter compared below has something to show.
  // Removing the two oldest gives each wave one death.
  StepUntil([&] { return minions.releases.size() == 4; }, 33);
  minions.Remove(2);
  const auto record = spawner.GetSpawnerState();
  ASSERT_EQ(record->AllSpots.size(), 2u);

  doubles::SpawnerStageDouble guestStage;
  guestStage.host = false;
  // The guest reads the same wave file, since the record carries only progress and is matched to
  // waves and spots that must already be there.
  guestStage.waves = stage.waves;
  auto guestMap = std::make_shared<stagemap::map1::Map1Fall>(1);
  guestMap->LoadWaves(guestStage);
  StageSpawner guest(guestStage);
  guest.SetMap(guestMap);
  guest.UpdateFromSocket(*record);
  EXPECT_EQ(guest.TotalWaves, 12);
  EXPECT_EQ(guest.GetSpawnerState()->AllSpots.size(), 2u);
  for (std::size_t w = 0; w < 2; ++w) {
    const auto& mine = *map->SpawnWaves()[w];
    const auto& theirs = *guestMap->SpawnWaves()[w];
    EXPECT_EQ(theirs.MonsterSpawn, mine.MonsterSpawn);
    EXPECT_EQ(theirs.MonsterDied, mine.MonsterDied);
    EXPECT_EQ(theirs.SpawnFinished, mine.SpawnFinished);
    for (std::size_t s = 0; s < mine.SpawnSpots().size(); ++s) {
      const auto& a = *mine.SpawnSpots()[s];
      const auto& b = *theirs.SpawnSpots()[s];
      // The clock travels as whole milliseconds, so a fraction on the host's side is lost on the
      // way.
      EXPECT_DOUBLE_EQ(b.CurrentTime, std::trunc(a.CurrentTime));
      EXPECT_EQ(b.CurrentWaveIndex, a.CurrentWaveIndex);
      EXPECT_EQ(b.MonsterSpawn, a.MonsterSpawn);
      EXPECT_EQ(b.MonsterDead, a.MonsterDead);
      EXPECT_EQ(b.SpawnSpotFinished, a.SpawnSpotFinished);
      EXPECT_EQ(b.SpawnWaves()[0]->WaveMonsterSpawned, a.SpawnWaves()[0]->WaveMonsterSpawned);
      EXPECT_EQ(b.SpawnWaves()[0]->WaveMonsterDied, a.SpawnWaves()[0]->WaveMonsterDied);
      EXPECT_DOUBLE_EQ(b.SpawnWaves()[0]->CurrentTimeBetweenMonsters, a.SpawnWaves()[0]->CurrentTimeBetweenMonsters);
    }
  }
  // Both devices then release the rest alike.
  doubles::ReleasedMinions guestMinions(guest);
  // 13.2 s is enough for both to finish. The guest's list was attached after the first four
  // releases, so of the nine minions it must hold the remaining five.
  for (int i = 0; i < 400; ++i) {
    spawner.Update(33);
    guest.Update(33);
  }
  EXPECT_EQ(guestMinions.releases.size(), minions.releases.size() - 4);
}

TEST_F(StageSpawnerTest, AStateFromTheOtherDeviceIsKeptToTheLocalSeason) {
  Load(WaveFile({Group("Cave", 3, 1), Group("Beach", 1, 1), Group("TopMiddle", 1, 1)}));
  socketgamedata::SocketGameDataSpawnerInfo record;
  record.TotalWaves = 30;
  // With three waves the index is held between 0 and 2, so 99 becomes 2 and -5 becomes 0, and
  // there is a current wave to work with in either case.
  for (auto [index, expected] : {std::pair{99, 2}, {-5, 0}, {1, 1}}) {
    record.CurrentWaveIndex = index;
    spawner.UpdateFromSocket(record);
    EXPECT_EQ(map->CurrentWaveIndex, expected);
    EXPECT_TRUE(map->CurrentWave());
  }
  // Nodes for waves, spots and bursts the season lacks change nothing; a time that is no
  // number keeps the clock.
  auto wave = std::make_shared<socketgamedata::SocketGameDataSpawnerSpotInfo>();
  wave->CurrentIndex = 0;
  wave->MonsterSpawn = 2;
  auto spot = std::make_shared<socketgamedata::SocketGameDataSpawnerSpotInfo>();
  spot->CurrentIndex = 0;
  spot->MonsterSpawn = 2;
  auto missingSpot = std::make_shared<socketgamedata::SocketGameDataSpawnerSpotInfo>();
  missingSpot->CurrentIndex = 9;
  auto missingBurst = std::make_shared<socketgamedata::SocketGameDataSpawnerSpotInfo>();
  missingBurst->CurrentIndex = 4;
  // The unknown and null entries sit beside valid ones on each level, which shows that they are
  // passed over without stopping the rest from being applied.
  spot->AllSpots = {missingBurst, nullptr};
  wave->AllSpots = {spot, missingSpot, nullptr};
  auto missingWave = std::make_shared<socketgamedata::SocketGameDataSpawnerSpotInfo>();
  missingWave->CurrentIndex = 7;
  record.AllSpots = {wave, missingWave, nullptr};
  // Gives the clock a value other than 0, so that keeping it can be told from resetting it.
  spawner.Update(500);
  spawner.UpdateFromSocket(record);
  EXPECT_EQ(map->SpawnWaves()[0]->MonsterSpawn, 2);
  EXPECT_EQ(Spot(0, 0)->MonsterSpawn, 2);
  EXPECT_DOUBLE_EQ(Spot(0, 0)->CurrentTime, 500);
  // The only burst node names burst 4, so burst 0 must stay untouched although its spot's own
  // count was taken over.
  EXPECT_EQ(Spot(0, 0)->SpawnWaves()[0]->WaveMonsterSpawned, 0);

  // Without a season map only the counters are taken.
  spawner.SetMap(nullptr);
  // A different total from before, so the check proves that this record was read. The spawner must
  // also run a frame and give a state with an empty list while it has no map.
  record.TotalWaves = 31;
  spawner.UpdateFromSocket(record);
  EXPECT_EQ(spawner.TotalWaves, 31);
  spawner.Update(16);
  EXPECT_EQ(spawner.SpawnSpots(), nullptr);
  EXPECT_EQ(spawner.GetSpawnerState()->AllSpots.size(), 0u);
}

TEST_F(StageSpawnerTest, DisposeLeavesTheSeasonAlone) {
  Load(WaveFile({Group("Cave", 2, 1)}));
  spawner.Dispose();
  StepUntil([&] { return false; }, 16, 200);
  EXPECT_TRUE(minions.releases.empty());
  EXPECT_EQ(spawner.ActiveSpawnSpots(), nullptr);
  // The map is shared and lives on after the spawner, so the spawner has to take its listeners off
  // it; one left behind would be called for a spawner no longer in use.
  EXPECT_FALSE(map->HasEventListener(SpawnEvent::SPAWNWAVE_FINISH));
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::spawns
