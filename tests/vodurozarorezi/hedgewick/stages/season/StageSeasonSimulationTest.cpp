// Whole seeded seasons played headless with the game's own kinds and the game tables of the built
// configuration file, on fixed 16 ms frames: the spawner releases its waves, minions walk to the
// house, traps set from the start and a hero who attacks the nearest minion whenever his button
// allows kill them, and kills pay what the tables say. With a strong defence the spring is won to
// its end and the season changes into summer, which plays on for a while; with two traps the house
// falls. Each final state (gains, waves, house, every live object) is hashed and compared with a
// golden value, which must be the same in every build type (scripts/season-optimised runs this
// test in an optimised build too): a change of it means the match no longer plays the same from
// the same seed.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>

#include "StageFixture.h"
#include "platform/codec/XmlDocument.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/info/DefaultInfo.h"
#include "vodurozarorezi/hedgewick/stages/StageKinds.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudEvent.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/VellObjectType.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/EnemyBase.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapBase.h"
#include "vodurozarorezi/hedgewick/stages/spawns/StageSpawner.h"

namespace stage_test {
namespace {

using IsoVellObject = hw::stages::isovellobject::IsoVellObject;
using hw::stages::isovellobject::enemies::EnemyBase;
using hw::stages::isovellobject::traps::TrapBase;

constexpr std::uint64_t WIN_SEED = 20260301;
constexpr std::uint64_t WIN_GOLDEN = 7560660132747093564ull;
constexpr std::uint64_t LOSS_SEED = 20260417;
constexpr std::uint64_t LOSS_GOLDEN = 5664163019129159285ull;
constexpr int MAX_FRAMES = 30 * 60 * 1000 / 16;  // 30 minutes of game time
constexpr int SUMMER_FRAMES = 20 * 1000 / 16;    // what is played of summer once it has begun

struct Defence {
  std::int32_t trap;
  std::int32_t level;
  int distance;  // from the house, in cells
};

class StageSeasonSimulationTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    if (IsSkipped()) return;
    hw::stages::StageKinds::RegisterAll(kinds);
    // The tables of the configuration file the build wrote, as the root makes them.
    const auto& config = hw::assets::GlobalAsset::HedgewickConfig;
    ASSERT_TRUE(config) << "the global bundle read no configuration file";
    root->tables = std::make_shared<hw::info::InfoManager>(*config);
    hw::info::DefaultInfo::SetDefaultInfo(*root->tables);
    Multiplayer::AllPlayersInfo.clear();
    local = AddPlayer(root->user, 0);
  }

  static bool Free(const std::shared_ptr<vodurozarorezi::isoengine::IsoLayerInfo>& layer, Point cell) {
    if (!layer || layer->LayerDataInt.empty()) return false;
    const auto& grid = layer->LayerDataInt[0];
    auto c = static_cast<std::size_t>(cell.x), r = static_cast<std::size_t>(cell.y);
    return cell.x >= 0 && cell.y >= 0 && c < grid.size() && r < grid[c].size() && grid[c][r] == 0;
  }

  // A ready trap of the hero's at that level on the first free cell of its layer, not taken by
  // another trap, `distance` steps from the house in one of eight directions (or the next ring
  // out), the directions taken in turn so that the traps stand all round it.
  void SetTrap(std::int32_t typeId, std::int32_t level, int distance) {
    auto hero = stage->MainPlayer();
    auto trap = std::dynamic_pointer_cast<TrapBase>(stage->CreateObject("t" + std::to_string(++made), typeId, level));
    ASSERT_TRUE(trap);
    static const Point STEPS[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
    const Point house = stage->HouseTile();
    std::optional<Point> cell;
    for (int d = distance; d <= distance + 4 && !cell; ++d)
      for (std::size_t i = 0; i < std::size(STEPS) && !cell; ++i) {
        const Point step = STEPS[(i + static_cast<std::size_t>(made)) % std::size(STEPS)];
        const Point at{house.x + step.x * d, house.y + step.y * d};
        if (Free(trap->CollisionLayerInfo, at) && std::find(taken.begin(), taken.end(), at) == taken.end()) cell = at;
      }
    ASSERT_TRUE(cell) << "no cell for trap " << typeId;
    taken.push_back(*cell);
    stage->AddObject(trap);
    trap->MoveToTileNow(*stage->MapInfo(), *cell);
    trap->SetOwner(hero);
    trap->TrapReady();
  }

  // The hero's script: the attack button is pressed whenever it is enabled (the stage aims at the
  // nearest minion in reach); otherwise, standing, he walks to the nearest coin or diamond.
  void HeroTurn() {
    if (auto hud = stage->Hud(); hud && hud->AttackButton() && hud->AttackButton()->Enabled()) {
      hud->DispatchEventWith(hw::stages::hud::HudEvent::ATTACK_TAPPED);
      return;
    }
    auto hero = stage->MainPlayer();
    if (!hero || !hero->ObjectInfo || !hero->ObjectInfo->IsActive || hero->ObjectInfo->IsMoving || !stage->MapInfo())
      return;
    std::optional<Point> nearest;
    double best = 0;
    for (const auto& object : stage->MapInfo()->AllObjects()) {
      auto made = std::dynamic_pointer_cast<IsoVellObject>(object);
      if (!made || !made->ObjectInfo || made->ObjectInfo->ObjectType != hw::stages::isovellobject::VellObjectType::DROP)
        continue;
      const double d = std::abs(made->TilePos.x - hero->TilePos.x) + std::abs(made->TilePos.y - hero->TilePos.y);
      if (!nearest || d < best) {
        nearest = made->TilePos;
        best = d;
      }
    }
    if (nearest && best > 0) hero->MoveToTile(*stage->MapInfo(), *nearest);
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
  // sorted. How many frames it took is printed but not hashed: loading the next season's files
  // takes a number of frames of its own, during which nothing of the match moves.
  std::string State() const {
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
    char head[200];
    std::snprintf(head, sizeof head, "wave=%d house=%.3f kills=%d xp=%d gold=%d gems=%d end=%d season=%d",
                  stage->Spawner()->TotalWaves, stage->Tally().StageHealth, earned.kills, earned.xp, earned.gold,
                  earned.gems, stage->IsEndStage() ? 1 : 0, stage->CurrentStageMapIndexWithYear());
    std::string out = head;
    for (const auto& line : objects) out += " " + line;
    return out;
  }

  static std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
  }

  std::vector<Point> taken;

  struct Outcome {
    std::string state;
    std::uint64_t hash = 0;
    int frames = 0;
    int springWaves = 0;
    int mostMinions = 0;
    Gains springGains{};
    bool summerBegan = false;
  };

  // Plays from the start of spring with the defence until the house falls, or until summer has
  // begun and played SUMMER_FRAMES.
  Outcome Play(std::uint64_t seed, const std::vector<Defence>& defence) {
    Outcome out;
    Load();
    if (::testing::Test::HasFatalFailure()) return out;
    // Nothing of the match is drawn: the simulation reads its state, not its pixels.
    stage->visible = false;
    vodurozarorezi::utils::Random::Seed(seed);
    stage->StartStage();
    int frames = 0;
    for (; Count(StageEvent::STAGE_STARTED) == 0 && frames < 2000; ++frames) world.H().Step(1, FRAME_MS);
    EXPECT_EQ(Count(StageEvent::STAGE_STARTED), 1) << "the first cloud clears";
    taken.clear();
    for (const auto& d : defence) SetTrap(d.trap, d.level, d.distance);
    const auto spring = stage->CurrentStageMapIndexWithYear();
    int summerFrames = -1;
    for (; frames < MAX_FRAMES && !stage->IsEndStage() && summerFrames < SUMMER_FRAMES; ++frames) {
      const bool inSpring = stage->CurrentStageMapIndexWithYear() == spring;
      if (inSpring) {
        out.springWaves = stage->Spawner()->TotalWaves;
        out.springGains = Earned();
      }
      if (!inSpring && stage->GameStarted()) ++summerFrames;
      // The next season's files load on the loader's threads while the match stands still.
      if (!inSpring && !stage->GameStarted()) std::this_thread::sleep_for(std::chrono::microseconds(200));
      HeroTurn();
      world.H().Step(1, FRAME_MS);
      int minions = 0;
      if (!stage->MapInfo()) continue;  // between two seasons' maps
      for (const auto& object : stage->MapInfo()->AllObjects())
        if (auto minion = std::dynamic_pointer_cast<EnemyBase>(object); minion && minion->ObjectInfo) ++minions;
      out.mostMinions = std::max(out.mostMinions, minions);
    }
    out.summerBegan = summerFrames >= 0;
    out.frames = frames;
    out.state = State();
    out.hash = Fnv1a(out.state);
    std::printf("season simulation (seed %" PRIu64 ", %d frames): %s\nhash %" PRIu64 "\n", seed, frames,
                out.state.c_str(), out.hash);
    return out;
  }
};

TEST_F(StageSeasonSimulationTest, AStrongDefenceWinsSpringAndSummerBegins) {
  std::vector<Defence> defence;
  for (std::int32_t kind : {504, 507, 502}) {
    for (int i = 0; i < 4; ++i) defence.push_back({kind, 10, 3});
  }
  for (int i = 0; i < 4; ++i) defence.push_back({501, 10, 2});
  const auto out = Play(WIN_SEED, defence);
  ASSERT_FALSE(HasFailure());
  EXPECT_TRUE(out.summerBegan) << "spring is won to its end and the season changes";
  EXPECT_FALSE(stage->IsEndStage());
  EXPECT_GT(stage->Tally().StageHealth, 0);
  EXPECT_EQ(out.springWaves, 9) << "every wave of spring came";
  EXPECT_GT(out.mostMinions, 1);
  EXPECT_GT(out.springGains.kills, 0);
  EXPECT_GT(out.springGains.xp, 0) << "kills pay the configuration's experience";
  EXPECT_EQ(out.hash, WIN_GOLDEN) << out.state;
}

TEST_F(StageSeasonSimulationTest, TwoTrapsLoseTheHouseAndTheEndPaysWhatWasEarned) {
  const auto out = Play(LOSS_SEED, {{504, 1, 3}, {500, 1, 3}});
  ASSERT_FALSE(HasFailure());
  EXPECT_TRUE(stage->IsEndStage()) << "two traps and one hero do not hold the house";
  EXPECT_LE(stage->Tally().StageHealth, 0);
  EXPECT_FALSE(out.summerBegan);
  EXPECT_GT(stage->Spawner()->TotalWaves, 1) << "several waves came";
  EXPECT_GT(Earned().kills, 0) << "the traps and the hero killed some";
  EXPECT_GT(Earned().xp, 0);
  EXPECT_EQ(root->hero->Experience, static_cast<std::uint32_t>(Earned().xp)) << "the end paid what was earned";
  EXPECT_EQ(out.hash, LOSS_GOLDEN) << out.state;
}

}  // namespace
}  // namespace stage_test
