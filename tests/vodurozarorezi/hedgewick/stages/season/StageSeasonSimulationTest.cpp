// A whole spring season played headless with the game's own kinds on a seeded source and fixed
// 16 ms frames: the spawner releases its waves, minions walk to the house, two traps set from the
// start and a hero who attacks the nearest minion whenever his button allows kill some of them,
// until the house falls (two traps are too few) or the season ends. The final state is hashed
// and compared with a golden value, which must be the same in every build type: a change of it
// means the match no longer plays the same from the same seed.
#include <cinttypes>
#include <cstdio>

#include "StageFixture.h"
#include "vodurozarorezi/hedgewick/stages/StageKinds.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudEvent.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/EnemyBase.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapBase.h"
#include "vodurozarorezi/hedgewick/stages/spawns/StageSpawner.h"

namespace stage_test {
namespace {

using IsoVellObject = hw::stages::isovellobject::IsoVellObject;
using hw::stages::isovellobject::enemies::EnemyBase;
using hw::stages::isovellobject::traps::TrapBase;

constexpr std::uint64_t SEED = 20260301;
constexpr std::uint64_t GOLDEN = 11649100496635528503ull;
constexpr int MAX_FRAMES = 20 * 60 * 1000 / 16;  // 20 minutes of game time

class StageSeasonSimulationTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    if (IsSkipped()) return;
    hw::stages::StageKinds::RegisterAll(kinds);
    local->Energy = hw::upgrades::UpgradeManager::GetPlayerInfoForAttributes(root->hero)->Energy;
  }

  static bool Free(const std::shared_ptr<vodurozarorezi::isoengine::IsoLayerInfo>& layer, Point cell) {
    if (!layer || layer->LayerDataInt.empty()) return false;
    const auto& grid = layer->LayerDataInt[0];
    auto c = static_cast<std::size_t>(cell.x), r = static_cast<std::size_t>(cell.y);
    return cell.x >= 0 && cell.y >= 0 && c < grid.size() && r < grid[c].size() && grid[c][r] == 0;
  }

  // A ready trap of the hero's, on the first free cell `distance` steps from him.
  void SetTrap(std::int32_t typeId, int distance) {
    auto hero = stage->MainPlayer();
    auto trap = std::dynamic_pointer_cast<TrapBase>(stage->CreateObject("t" + std::to_string(++made), typeId, 1));
    ASSERT_TRUE(trap);
    Point cell = hero->TilePos;
    for (Point step : {Point{0, 1}, Point{1, 0}, Point{0, -1}, Point{-1, 0}}) {
      Point at{hero->TilePos.x + step.x * distance, hero->TilePos.y + step.y * distance};
      if (Free(trap->CollisionLayerInfo, at)) {
        cell = at;
        break;
      }
    }
    stage->AddObject(trap);
    trap->MoveToTileNow(*stage->MapInfo(), cell);
    trap->SetOwner(hero);
    trap->TrapReady();
  }

  // The hero's script: the attack button is pressed whenever it is enabled (the stage aims at the
  // nearest minion in reach).
  void HeroTurn() {
    if (auto hud = stage->Hud(); hud && hud->AttackButton() && hud->AttackButton()->Enabled())
      hud->DispatchEventWith(hw::stages::hud::HudEvent::ATTACK_TAPPED);
  }

  struct Gains {
    std::int32_t xp, gold, gems, kills;
  };
  // What the match earned: its end pays it out and keeps it in the hero's score.
  Gains Earned() const {
    if (const auto& score = local->PlayerScore; stage->IsEndStage() && score)
      return {score->XpGain, score->GoldGain, score->GemGain, score->MonsterKilled};
    return {stage->Tally().PlayerXpGain, stage->Tally().PlayerGoldGain, stage->Tally().PlayerGemGain,
            stage->Tally().PlayerMonsterKilled};
  }

  // The match's state in a fixed order: counters, then every live object's type and cell,
  // sorted.
  std::string State(int frames) const {
    std::vector<std::string> objects;
    for (const auto& object : stage->MapInfo()->AllObjects()) {
      auto made = std::dynamic_pointer_cast<IsoVellObject>(object);
      if (!made || !made->ObjectInfo) continue;
      char line[64];
      std::snprintf(line, sizeof line, "%d@%.0f,%.0f", made->assetTypeId, made->TilePos.x, made->TilePos.y);
      objects.emplace_back(line);
    }
    std::sort(objects.begin(), objects.end());
    const Gains earned = Earned();
    char head[160];
    std::snprintf(head, sizeof head, "frames=%d wave=%d house=%.3f kills=%d xp=%d gold=%d gems=%d end=%d season=%d",
                  frames, stage->Spawner()->TotalWaves, stage->Tally().StageHealth, earned.kills, earned.xp,
                  earned.gold, earned.gems, stage->IsEndStage() ? 1 : 0, stage->CurrentStageMapIndexWithYear());
    std::string out = head;
    for (const auto& line : objects) out += " " + line;
    return out;
  }

  static std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
  }
};

TEST_F(StageSeasonSimulationTest, ASeededSpringSeasonEndsInTheGoldenState) {
  // The bundle loads in real time; the seeded match starts only once it is in.
  ASSERT_NO_FATAL_FAILURE(Load());
  vodurozarorezi::utils::Random::Seed(SEED);
  stage->StartStage();
  int frames = 0;
  for (; Count(StageEvent::STAGE_STARTED) == 0 && frames < 2000; ++frames) world.H().Step(1, FRAME_MS);
  ASSERT_EQ(Count(StageEvent::STAGE_STARTED), 1) << "the first cloud clears";
  ASSERT_NO_FATAL_FAILURE(SetTrap(504, 2));
  ASSERT_NO_FATAL_FAILURE(SetTrap(500, 3));

  const auto season = stage->CurrentStageMapIndexWithYear();
  int mostMinions = 0;
  for (; frames < MAX_FRAMES && !stage->IsEndStage() && stage->CurrentStageMapIndexWithYear() == season; ++frames) {
    HeroTurn();
    world.H().Step(1, FRAME_MS);
    int minions = 0;
    for (const auto& object : stage->MapInfo()->AllObjects())
      if (auto minion = std::dynamic_pointer_cast<EnemyBase>(object); minion && minion->ObjectInfo) ++minions;
    mostMinions = std::max(mostMinions, minions);
  }

  const std::string state = State(frames);
  const std::uint64_t hash = Fnv1a(state);
  std::printf("season simulation: %s\nhash %" PRIu64 "\n", state.c_str(), hash);
  EXPECT_TRUE(stage->IsEndStage()) << "two traps and one hero do not hold the house";
  EXPECT_LE(stage->Tally().StageHealth, 0);
  EXPECT_GT(stage->Spawner()->TotalWaves, 1) << "several waves came";
  EXPECT_GT(mostMinions, 1);
  EXPECT_GT(Earned().kills, 0) << "the traps and the hero killed some";
  EXPECT_EQ(root->hero->Experience, static_cast<std::uint32_t>(Earned().xp)) << "the end paid what was earned";
  EXPECT_EQ(hash, GOLDEN) << state;
}

}  // namespace
}  // namespace stage_test
