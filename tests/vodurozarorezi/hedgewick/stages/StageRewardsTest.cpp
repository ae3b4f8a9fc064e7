// Kills, drops, the house and the end of the match: the reward table by killer, the kill
// achievements, drops by the drop table and the tile, house damage by arrivals, the end of the
// match once whatever comes first, inside an object's update or not, the payment into the
// wallet and the save, and the season end refused or cancelling once the match is over.
#include "StageFixture.h"
#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/info/DropInfo.h"
#include "vodurozarorezi/hedgewick/info/MonsterInfo.h"
#include "vodurozarorezi/hedgewick/stages/StageKinds.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"

namespace stage_test {
namespace {

using IsoVellObject = hw::stages::isovellobject::IsoVellObject;

// Gives the unit's own stats, so a change made through the pointer changes that unit. The result
// is null when the Info is of another class, and callers use it unchecked, so pass only minions.
std::shared_ptr<hw::info::MonsterInfo> Stats(const ScriptedUnit& unit) {
  return std::dynamic_pointer_cast<hw::info::MonsterInfo>(unit.Info);
}

// Runs one kill for each sort of killer and checks Xp, kill count and trap energy together. A kill
// pays all three or none of them.
TEST_F(StageTest, AKillPaysTheLocalPlayerByWhoKilled) {
  auto mate = std::make_shared<vodurozarorezi::users::UserInfo>();
  mate->Id = "mate";
  AddPlayer(mate, 1);
  ASSERT_NO_FATAL_FAILURE(Play());
  auto hero = stage->MainPlayer();
  auto teammate = stage->GetPlayerByUserId("mate");
  ASSERT_TRUE(teammate);
  auto trap = Put(501, HeroCell());
  trap->SetOwner(hero);
  // The three traps share a type and a cell and differ only in their owner, so a difference in
  // reward can come from nothing else.
  auto stranger = Put(501, HeroCell());  // a trap of nobody here
  auto matesTrap = Put(501, HeroCell());
  matesTrap->SetOwner(teammate);
  enum class Killer { Hero, HisTrap, Other, Mate, MatesTrap, None };
  struct Case {
    double xp;
    Killer killer;
    std::int32_t xpGain;
  };
  auto player = std::dynamic_pointer_cast<hw::info::PlayerInfo>(hero->Info);
  // Leaves ample room above the reward of 4, so the cap cannot disturb the cases in the table. The
  // cap has its own check at the end.
  player->MaxEnergy = 100;
  // The hero's own kill pays more than the minion's Xp, 6 for 5 and 8 for 7, while his trap's kill
  // pays exactly the Xp. A trap without an owner, the teammate, the teammate's trap and a death
  // without a killer pay him nothing.
  for (const Case& c : {Case{5, Killer::Hero, 6}, Case{5, Killer::HisTrap, 5}, Case{5, Killer::Other, 0},
                        Case{5, Killer::None, 0}, Case{7, Killer::Hero, 8}, Case{7, Killer::HisTrap, 7},
                        Case{7, Killer::Other, 0}, Case{5, Killer::Mate, 0}, Case{5, Killer::MatesTrap, 0}}) {
    SCOPED_TRACE(std::to_string(c.xp) + " by " + std::to_string(static_cast<int>(c.killer)));
    // The tally and the energy are set back before each case, so the expected numbers are the
    // gains of a single kill.
    stage->Tally().PlayerXpGain = 0;
    stage->Tally().PlayerMonsterKilled = 0;
    player->Energy = 0;
    auto minion = Put(1000, HeroCell());
    Stats(*minion)->Xp = c.xp;
    Stats(*minion)->EnergyReward = 4;
    IsoVellObject* killer = c.killer == Killer::Hero        ? hero.get()
                            : c.killer == Killer::HisTrap   ? trap.get()
                            : c.killer == Killer::Other     ? stranger.get()
                            : c.killer == Killer::Mate      ? teammate.get()
                            : c.killer == Killer::MatesTrap ? matesTrap.get()
                                                            : nullptr;
    Kill(*minion, killer);
    EXPECT_EQ(stage->Tally().PlayerXpGain, c.xpGain);
    EXPECT_EQ(stage->Tally().PlayerMonsterKilled, c.xpGain > 0 ? 1 : 0);
    EXPECT_EQ(player->Energy, c.xpGain > 0 ? 4 : 0);
    stage->RemoveObject(minion);
  }
  // One below the maximum, here 99 of 100, so the energy must come to rest at exactly 100 whatever
  // is left of the reward.
  player->Energy = player->MaxEnergy - 1;
  auto last = Put(1000, HeroCell());
  Kill(*last, hero.get());
  EXPECT_EQ(player->Energy, player->MaxEnergy) << "trap energy is capped";
}

TEST_F(StageTest, EveryFiftiethRewardedKillEvaluatesTheKillAchievements) {
  ASSERT_NO_FATAL_FAILURE(Play());
  // The count starts from zero so that the steps of fifty fall on kills 50, 100 and 150 of the
  // loop.
  stage->Tally().PlayerMonsterKilled = 0;
  root->achievements.clear();
  for (int kill = 1; kill <= 150; ++kill) {
    auto minion = Put(1000, HeroCell());
    Kill(*minion, stage->MainPlayer().get());
    stage->RemoveObject(minion);
    // Checked one kill before the first step, to show that the evaluation does not come early. The
    // comparison after the loop also fails on any extra one.
    if (kill == 49) {
      EXPECT_TRUE(root->achievements.empty());
    }
  }
  EXPECT_EQ(root->achievements,
            (std::vector<std::int32_t>{Stage::ACHIEVEMENT_KILLS, Stage::ACHIEVEMENT_KILLS, Stage::ACHIEVEMENT_KILLS}));
}

TEST_F(StageTest, ADropLandsOnTheFreeTileOfTheDyingMinionAndNeverOnABlockedOne) {
  ASSERT_NO_FATAL_FAILURE(Play());
  auto collision = stage->MapInfo()->GetLayerInfoByName(vodurozarorezi::isoengine::IsoLayerName::LAYER_COLLISION);
  const auto& grid = collision->LayerDataInt.at(0);
  std::optional<Point> blocked;
  // Finds the first closed cell of the map's own collision layer, going column by column. The
  // indexes are used as x and y in that order.
  for (std::size_t c = 0; c < grid.size() && !blocked; ++c)
    for (std::size_t r = 0; r < grid[c].size() && !blocked; ++r)
      if (grid[c][r] != 0) blocked = Point{static_cast<double>(c), static_cast<double>(r)};
  ASSERT_TRUE(blocked);
  // Drops are told from other units by their type id, which starts at 1100, above the ids of the
  // traps and minions used here.
  auto drops = [&] {
    std::vector<std::shared_ptr<ScriptedUnit>> found;
    for (const auto& object : stage->MapInfo()->AllObjects())
      if (auto unit = std::dynamic_pointer_cast<ScriptedUnit>(object); unit && unit->assetTypeId >= 1100)
        found.push_back(unit);
    return found;
  };
  auto onBlocked = Put(1000, *blocked);
  // The raised rate makes a drop all but certain, so an empty map afterwards is owed to the
  // blocked tile and not to luck. This case runs first, while no other drop can be lying around.
  Stats(*onBlocked)->DropRateRatio = 1e6;
  Kill(*onBlocked, stage->MainPlayer().get());
  EXPECT_TRUE(drops().empty());

  auto minion = Put(1000, HeroCell());
  Stats(*minion)->DropRateRatio = 1e6;  // (almost) always a drop
  Stats(*minion)->Xp = 20;
  Kill(*minion, nullptr);  // a drop does not depend on who killed
  Run(FRAME_MS);
  auto found = drops();
  ASSERT_EQ(found.size(), 1u);
  // The minion is dead by now, but the test's pointer still gives the tile it died on.
  EXPECT_EQ(found[0]->TilePos, minion->TilePos);
  auto amount = std::dynamic_pointer_cast<hw::info::DropInfo>(found[0]->Info)->Amount;
  EXPECT_EQ(amount, found[0]->assetTypeId == static_cast<std::int32_t>(hw::info::AssetTypeList::DROP_COINS) ? 3 : 1);
}

TEST_F(StageTest, ArrivalsTakeTheirHitFromTheHouseWhichNeverGoesBelowZeroAndEndTheMatchOnce) {
  struct Case {
    std::vector<double> hits;
    double health;
  };
  // The house starts with 8 health. One hit leaves 7, eight hits leave 0, and after three hits of
  // 1 a hit of 10 takes the remaining 5 and stops at 0. In the last row the first hit already ends
  // the match and two more minions arrive after it.
  for (const Case& c :
       {Case{{1}, 7}, Case{{1, 1, 1, 1, 1, 1, 1, 1}, 0}, Case{{1, 1, 1, 10}, 0}, Case{{10, 1, 10}, 0}}) {
    SCOPED_TRACE(c.hits.size());
    // Each case plays a match of its own in the same fixture, so the previous stage is taken off
    // the display list and disposed before Play makes another.
    if (stage) {
      stage->RemoveFromParent();
      stage->Dispose();
    }
    root->panels.clear();
    events.clear();
    ASSERT_NO_FATAL_FAILURE(Play());
    for (double hit : c.hits) {
      auto minion = Put(1000, HeroCell());
      minion->Info->HitOnHouse = static_cast<std::int32_t>(hit);
      stage->ObjectAtDestination(minion, true);
    }
    EXPECT_EQ(stage->Tally().StageHealth, c.health);
    // One panel, however many arrivals follow the fatal one, shows that the end ran a single time.
    EXPECT_EQ(root->panels.size(), c.health == 0 ? 1u : 0u);
    EXPECT_EQ(stage->IsEndStage(), c.health == 0);
  }
}

// Both causes happen in each round, only in a different order, and the second one must add neither
// a panel nor a save.
TEST_F(StageTest, TheMatchEndsOnceWhetherTheHouseOrTheLastHeroFallsFirst) {
  for (bool houseFirst : {true, false}) {
    SCOPED_TRACE(houseFirst ? "house first" : "hero first");
    if (stage) {
      stage->RemoveFromParent();
      stage->Dispose();
    }
    root->panels.clear();
    root->saves = 0;
    events.clear();
    ASSERT_NO_FATAL_FAILURE(Play());
    auto hero = stage->MainPlayer();
    if (houseFirst) {
      stage->UpdateHouseHealth(0);
      hero->Death();
    } else {
      hero->Death();
      EXPECT_TRUE(root->panels.empty()) << "the end comes 0.5 s after the last hero fell";
      // Well inside the half second, so the end from the hero's fall is still pending when the
      // house goes down.
      Run(200);
      stage->UpdateHouseHealth(0);
    }
    // Runs past the moment at which the pending end would have come, so a second end would be seen
    // in the counts below.
    Run(1500);
    EXPECT_EQ(root->panels.size(), 1u);
    EXPECT_EQ(root->saves, 1);
    EXPECT_TRUE(stage->IsEndStage());
    EXPECT_FALSE(stage->GameStarted());
    EXPECT_TRUE(stage->IsStagePaused());
  }
}

TEST_F(StageTest, TheEndPaysTheGainsIntoTheWalletAndTheSaveAndFillsTheScore) {
  struct Case {
    std::int32_t xpGain;
    std::int32_t coinsFromXp;
  };
  // The two gains lie on either side of a step in the exchange: 45 Xp brings 5 coins and 44 brings
  // 4.
  for (const Case& c : {Case{45, 5}, Case{44, 4}}) {
    SCOPED_TRACE(c.xpGain);
    if (stage) {
      stage->RemoveFromParent();
      stage->Dispose();
    }
    root->panels.clear();
    events.clear();
    root->wallet->SetCoins(100);
    root->wallet->SetDiamonds(10);
    root->hero->Experience = 1000;
    ASSERT_NO_FATAL_FAILURE(Play());
    stage->Tally().PlayerXpGain = c.xpGain;
    stage->Tally().PlayerGoldGain = 12;
    stage->Tally().PlayerGemGain = 2;
    stage->Tally().PlayerMonsterKilled = 9;
    // Noted after Play, so only the save made by the end of the match is counted.
    int saves = root->saves;
    stage->EndStage();
    EXPECT_EQ(root->hero->Experience, 1000u + static_cast<std::uint32_t>(c.xpGain));
    // The wallet had 100 coins. With 45 Xp it ends at 100 + 5 + 12 = 117, with 44 at 116. The 2
    // gems raise the 10 diamonds to 12.
    EXPECT_EQ(root->wallet->TotalCurrentCoins, 100 + c.coinsFromXp + 12);
    EXPECT_EQ(root->wallet->TotalCurrentDiamonds, 12);
    EXPECT_EQ(root->saves, saves + 1);
    auto score = local->PlayerScore;
    ASSERT_TRUE(score);
    EXPECT_EQ(score->XpGain, c.xpGain);
    EXPECT_EQ(score->GoldGainFromXp, c.coinsFromXp);
    EXPECT_EQ(score->GoldGain, 12);
    EXPECT_EQ(score->GemGain, 2);
    EXPECT_EQ(score->MonsterKilled, 9);
    // The gains are cleared once they are paid, while the score keeps its own copy of the numbers
    // for the panel.
    EXPECT_EQ(stage->Tally().PlayerXpGain + stage->Tally().PlayerGoldGain + stage->Tally().PlayerGemGain +
                  stage->Tally().PlayerMonsterKilled,
              0);
    ASSERT_EQ(root->panels.size(), 1u);
    EXPECT_EQ(root->panels[0]->mine, score);
    EXPECT_EQ(root->panels[0]->waveReached, stage->Spawner()->TotalWaves);
    stage->EndStage();
    EXPECT_EQ(root->saves, saves + 1) << "a second end changes nothing";
  }
}

TEST_F(StageTest, TheHouseFallingDuringAnObjectsUpdateEndsTheMatchAfterThePass) {
  ASSERT_NO_FATAL_FAILURE(Play());
  auto arriving = Put(1000, HeroCell());
  // Added after the arriving minion, so its update comes later in the same pass. That lets it show
  // whether the pass is finished normally after the house has fallen.
  auto after = Put(1000, HeroCell());
  bool afterWasActive = false;
  std::size_t afterUpdates = 0;
  after->onUpdate = [&](ScriptedUnit& self) {
    // Overwritten at every update, so the value left at the end belongs to the last one.
    afterWasActive = self.ObjectInfo->IsActive;
    ++afterUpdates;
  };
  arriving->onUpdate = [&](ScriptedUnit& self) {
    if (stage->Tally().StageHealth > 0) stage->UpdateHouseHealth(0);
    EXPECT_FALSE(stage->IsEndStage()) << "not inside the pass";
    self.onUpdate = nullptr;
  };
  // A single frame has to hold both the normal pass and the end that follows it.
  world.H().Step(1, FRAME_MS);
  EXPECT_EQ(afterUpdates, 2u) << "its frame update, then the end's freezing one";
  EXPECT_FALSE(afterWasActive) << "the last update is the end's, with everything inactive";
  EXPECT_TRUE(stage->IsEndStage());
  EXPECT_EQ(root->panels.size(), 1u);
}

TEST_F(StageTest, ASeasonEndIsRefusedAfterTheEndAndCancelsAPendingEndFromAHerosDeath) {
  ASSERT_NO_FATAL_FAILURE(Play());
  auto hero = stage->MainPlayer();
  hero->Death();
  // The hero's death ends the match only after half a second, so at 200 ms the end is still
  // pending when the season finishes.
  Run(200);
  stage->SpawnFinished();
  EXPECT_EQ(stage->CurrentStageMapIndex(), 1) << "the season ends";
  EXPECT_TRUE(hero->ObjectInfo->IsActive) << "the heroes rise at a season's end";
  // Brings the time since the death to 1.2 seconds, well past the moment of the cancelled end.
  Run(1000);
  EXPECT_TRUE(root->panels.empty()) << "the pending end was cancelled";
  // The first start event came from Play, so the second one belongs to the new season.
  ASSERT_TRUE(StepUntil([&] { return Count(StageEvent::STAGE_STARTED) == 2; })) << "summer starts";

  stage->EndStage();
  stage->SpawnFinished();
  EXPECT_EQ(stage->CurrentStageMapIndex(), 1) << "no season end after the match ended";
  // The panel is the one from the EndStage call; the refused season end opens no other.
  EXPECT_EQ(root->panels.size(), 1u);
}

TEST_F(StageTest, TheCameraMovesToTheTeammateOnlyIfHeIsStillThere) {
  auto mate = std::make_shared<vodurozarorezi::users::UserInfo>();
  mate->Id = "mate";
  AddPlayer(mate, 1);
  for (bool mateLeaves : {false, true}) {
    SCOPED_TRACE(mateLeaves);
    if (stage) {
      stage->RemoveFromParent();
      stage->Dispose();
    }
    events.clear();
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_EQ(stage->AllPlayers().size(), 2u);
    auto teammate = stage->GetPlayerByUserId("mate");
    stage->MainPlayer()->Death();
    // The teammate leaves after the hero's death but before the camera turns to him, so whether he
    // is still there has to be checked at the time of the move.
    if (mateLeaves) stage->RemovePlayer(teammate);
    Run(1200);
    // If the teammate has left, the camera stays with the local hero, although he has fallen.
    auto expected = mateLeaves ? stage->MainPlayer() : teammate;
    EXPECT_EQ(stage->IsometricView()->CameraTarget(),
              std::static_pointer_cast<platform::display::DisplayObject>(expected));
    EXPECT_TRUE(root->panels.empty()) << "a hero still stands";
  }
}

}  // namespace
}  // namespace stage_test
