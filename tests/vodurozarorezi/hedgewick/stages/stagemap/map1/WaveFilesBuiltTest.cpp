// The wave files the asset build made: each parses, holds for every year the waves its season
// plays, names only its season's minion kinds and the map's locations, and rises in difficulty.
// Then, on the headless application, the five files load through the game's asset loader and
// every season is played out by the spawner with a stand-in stage that removes each minion.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "doubles/ReleasedMinions.h"
#include "doubles/SpawnerStageDouble.h"
#include "harness/Harness.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Info.h"
#include "vodurozarorezi/utils/QuillonAssetManager.h"
#include "vodurozarorezi/utils/Random.h"

namespace vodurozarorezi::hedgewick::stages::stagemap::map1 {
namespace {

namespace fs = std::filesystem;
using spawns::SpawnEvent;

// Every season file is found under this root, either by joining a relative asset path to it or, in
// the loader test, by making it the working directory.
const fs::path BUILT = HW_BUILT_ASSETS_ROOT;

// "assets/maps/map1/fall/" gives "assets/maps/map1/fall/fall-waves.xml".
std::string WaveFilePath(const StageMapBase& map, const std::string& ending = "-waves.xml") {
  // The trailing slash matters: parent_path() then drops only the empty last part and leaves the
  // season's own folder, whose name becomes the file's prefix. Without it, the path would give
  // "map1-waves.xml" in the folder above.
  const fs::path folder = fs::path(map.MapPath()).parent_path();
  return (folder / (folder.filename().string() + ending)).generic_string();
}

// Binary mode hands over the bytes unchanged, so the checks on a file's opening characters see
// what the build wrote. A file that cannot be opened gives an empty string, not an error, and
// shows up at those checks.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Takes the season's minion kinds from the map's own cache list, keeping ids 1000 to 1016 and
// skipping whatever else is cached there. The set drops duplicates.
std::set<std::int32_t> SeasonKinds(const StageMapBase& map) {
  std::set<std::int32_t> kinds;
  for (const auto& cached : map.monsterToCache)
    if (cached.id >= 1000 && cached.id <= 1016) kinds.insert(cached.id);
  return kinds;
}

// One closing kind for each of the four seasons; EveryFileFitsItsSeason looks for one of them in
// the last wave of a year.
bool IsBoss(std::int32_t kind) { return kind == 1003 || kind == 1008 || kind == 1012 || kind == 1016; }

// Minions of the season in that year for that many players, as the reader makes them.
std::int32_t SeasonMinions(const StageMapBase& map) {
  // Counts what LoadWaves put into the map, so the map should come from Read() and not straight
  // from CreateStageMap.
  std::int32_t total = 0;
  for (const auto& wave : map.SpawnWaves()) total += wave->MonsterCount;
  return total;
}

// Reads built files through one stage double and gathers trace lines on the side. The double keeps
// its settings between reads in the same test, so a tutorial flag once set stays set until the
// test changes it.
class WaveFilesBuiltTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(BUILT / "assets/maps/map1/spring/spring-waves.xml"))
      GTEST_SKIP() << "the wave files are not built in this tree";
    // The sink holds a pointer to this fixture, which is why TearDown replaces it before the
    // fixture is destroyed.
    platform::core::SetTraceSink([this](std::string_view line) { traces.emplace_back(line); });
  }
  void TearDown() override { platform::core::SetTraceSink({}); }

  // Makes a fresh map on each call, so the counts of two reads do not add up. The tutorial flag is
  // not a parameter: a caller that needs it sets it on the stage first.
  std::shared_ptr<StageMapBase> Read(std::int32_t season, std::int32_t year, std::int32_t players,
                                     platform::codec::XmlElement file) {
    // Players and waves go into the stage before LoadWaves, because the map takes both from the
    // stage it is handed.
    stage.players = players;
    stage.waves = std::move(file);
    auto map = description.CreateStageMap(season, year);
    map->LoadWaves(stage);
    return map;
  }

  Map1Info description;
  doubles::SpawnerStageDouble stage;
  std::vector<std::string> traces;
};

TEST_F(WaveFilesBuiltTest, EveryFileFitsItsSeason) {
  for (std::int32_t season = 0; season < 4; ++season) {
    const auto map = description.CreateStageMap(season, 1);
    SCOPED_TRACE(map->MapId());
    const std::string text = ReadFile(BUILT / WaveFilePath(*map));
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF<?xml", 0), 0u) << "a byte-order mark and a declaration first";
    auto parsed = platform::codec::XmlDocument::Parse(text);
    // Fatal, because the lines below open the parsed value.
    ASSERT_TRUE(parsed) << parsed.Error().message;
    const auto years = parsed.Value().Root().Children("year");
    ASSERT_GE(years.size(), 1u);
    const auto kinds = SeasonKinds(*map);
    for (std::size_t y = 0; y < years.size(); ++y) {
      const auto waves = years[y].Child("waves").Children("wave");
      // Years are matched by their place in the file: the first year element, y = 0, is compared
      // with year 1.
      EXPECT_EQ(static_cast<std::int32_t>(waves.size()),
                description.GetTotalWaves(static_cast<std::int32_t>(y + 1), season))
          << "year " << y + 1;
      for (const auto& wave : waves) {
        ASSERT_FALSE(wave.Children("spawnSpot").empty());
        for (const auto& group : wave.Children("spawnSpot")) {
          const std::string locations = group.Attribute("location");
          // Walks a list separated by semicolons. For "A;B" the first pass finds the separator at
          // 1 and takes "A", the second starts at 2, finds none, takes the rest, "B", and ends the
          // loop. An empty attribute or a trailing semicolon yields an empty name, which is looked
          // up like the others.
          for (std::size_t from = 0, at = 0; at != std::string::npos; from = at + 1) {
            at = locations.find(';', from);
            const std::string name = locations.substr(from, at == std::string::npos ? at : at - from);
            EXPECT_TRUE(map->GetSpawnSpotInfoByName(name)) << name;
          }
          for (const auto& monster : group.Children("monster")) {
            EXPECT_TRUE(kinds.count(monster.AttributeInt("id"))) << monster.AttributeInt("id");
            EXPECT_GE(monster.AttributeInt("odds"), 1);
          }
        }
      }
      // The season's boss closes every year.
      const auto last = waves.back().Children("spawnSpot");
      // One boss group in the last wave is enough; the other groups there may hold ordinary
      // minions.
      EXPECT_TRUE(std::any_of(last.begin(), last.end(),
                              [](const auto& g) { return IsBoss(g.Child("monster").AttributeInt("id")); }));
    }
    // Every year and number of players reads without a fault and with the season's wave count.
    for (std::int32_t year = 1; year <= 6; ++year) {
      // The years run to 6 whatever number the file holds, so a file with fewer years is also read
      // past its last one.
      for (std::int32_t players = 1; players <= 2; ++players) {
        auto read = Read(season, year, players, parsed.Value().Root());
        EXPECT_EQ(static_cast<std::int32_t>(read->SpawnWaves().size()), description.GetTotalWaves(year, season));
      }
    }
    // Traces pile up over all reads of the test, so one line from an earlier season fails here
    // too. The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(traces.empty()) << traces.front();
  }
}

TEST_F(WaveFilesBuiltTest, DifficultyRisesOverTheYearsAndWithASecondHero) {
  for (std::int32_t season = 0; season < 4; ++season) {
    const auto file =
        platform::codec::XmlDocument::Parse(ReadFile(BUILT / WaveFilePath(*description.CreateStageMap(season, 1))));
    ASSERT_TRUE(file);
    const auto fileYears = static_cast<std::int32_t>(file.Value().Root().Children("year").size());
    // Starts again at 0 for each season, which also makes the first year in the file send at least
    // one minion.
    std::int32_t before = 0;
    for (std::int32_t year = 1; year <= 5; ++year) {
      SCOPED_TRACE(testing::Message() << "season " << season << ", year " << year);
      const std::int32_t alone = SeasonMinions(*Read(season, year, 1, file.Value().Root()));
      const std::int32_t together = SeasonMinions(*Read(season, year, 2, file.Value().Root()));
      // Within the file every year sends more; past it the minions grow stronger instead.
      if (year <= fileYears) {
        // In a file of three years, years 1 to 3 must each send more than the year before, while
        // years 4 and 5 may send the same number.
        EXPECT_GT(alone, before);
      } else {
        EXPECT_GE(alone, before);
      }
      // Half as many again for the second hero, in whole numbers: 7 minions alone ask for at least
      // 10 together, since 21 / 2 rounds down.
      EXPECT_GE(together, alone * 3 / 2);
      before = alone;
    }
  }
  // The first wave a newcomer meets after the tutorial: one road, a few of the slowest kind.
  auto spring = Read(
      0, 1, 1,
      platform::codec::XmlDocument::Parse(ReadFile(BUILT / "assets/maps/map1/spring/spring-waves.xml")).Value().Root());
  // The reference points into the map, which stays alive through the shared pointer above.
  const auto& first = *spring->SpawnWaves()[0];
  ASSERT_EQ(first.SpawnSpots().size(), 1u);
  EXPECT_LE(first.MonsterCount, 5);
  EXPECT_EQ(first.SpawnSpots()[0]->SpawnWaves()[0]->Monsters[0].MonsterId, 1000);
}

TEST_F(WaveFilesBuiltTest, TheTutorialFileHoldsOneGroupOfFiveBlobs) {
  const std::string text = ReadFile(BUILT / "assets/maps/map1/spring/spring-waves_tutorial.xml");
  // Unlike the season files, this one starts directly with its root element, with no byte-order
  // mark or declaration.
  EXPECT_EQ(text.rfind("<map>", 0), 0u);
  // Set before Read, since the waves are loaded inside it. Two players are asked for on purpose:
  // the group must still hold five minions.
  stage.tutorial = true;
  auto map = Read(0, 1, 2, platform::codec::XmlDocument::Parse(text).Value().Root());
  // The size checks are fatal because the next lines index into these lists.
  ASSERT_EQ(map->SpawnWaves().size(), 1u);
  ASSERT_EQ(map->SpawnWaves()[0]->SpawnSpots().size(), 1u);
  const auto& spot = *map->SpawnWaves()[0]->SpawnSpots()[0];
  EXPECT_EQ(spot.SpawnPoint()->Name, "BottomLeft");
  const auto& burst = *spot.SpawnWaves()[0];
  EXPECT_EQ(burst.WaveStartAt, 5000);
  EXPECT_EQ(burst.WaveMonsterAmount, 5);
  EXPECT_EQ(burst.TimeBetweenMonsters, 1000);
  ASSERT_EQ(burst.Monsters.size(), 1u);
  EXPECT_EQ(burst.Monsters[0].MonsterId, 1000);
}

// The files as the stage bundle names them, loaded by the game's loader on the running
// application; each season is then played out to its end.
TEST_F(WaveFilesBuiltTest, LoadedThroughTheAssetLoaderEverySeasonPlaysToItsEnd) {
  // The names queued below are relative, so the whole process moves into the built tree for this
  // test and moves back at the end.
  const fs::path previous = fs::current_path();
  fs::current_path(BUILT);
  {
    // The inner block destroys the loader and then the harness before the working directory is
    // restored.
    harness::Harness harness;
    auto loader = std::make_shared<utils::QuillonAssetManager>();
    std::vector<std::string> names;
    for (std::int32_t season = 0; season < 4; ++season) {
      names.push_back(WaveFilePath(*description.CreateStageMap(season, 1)));
      // The names run from "wavesXml0" to "wavesXml3" for the seasons, and the tutorial takes 4,
      // so the loop below can fetch all five by index.
      loader->EnqueueWithName(names.back(), "wavesXml" + std::to_string(season));
    }
    loader->EnqueueWithName(WaveFilePath(*description.CreateStageMap(0, 1), "-waves_tutorial.xml"), "wavesXml4");
    bool loaded = false;
    // The queue reports its progress as a ratio while the harness steps; the flag turns true once
    // it reaches 1.
    loader->loadQueue([&](double ratio) { loaded = ratio >= 1; });
    ASSERT_TRUE(harness.StepUntil([&] { return loaded; }));

    // A fixed seed repeats the same random draws on each run, so a failing season can be played
    // again.
    utils::Random::Seed(2907);
    for (std::int32_t index = 0; index < 5; ++index) {
      auto document = loader->GetXml("wavesXml" + std::to_string(index));
      ASSERT_TRUE(document) << index;
      const bool tutorial = index == 4;
      stage.tutorial = tutorial;
      for (auto [year, players] : {std::pair{1, 1}, {3, 2}}) {
        // The tutorial file has no season of its own and is played on the map of season 0.
        const std::int32_t season = tutorial ? 0 : index;
        SCOPED_TRACE(testing::Message() << "file " << index << ", year " << year << ", players " << players);
        auto map = Read(season, year, players, document->Root());
        // Spawner, minions and event counts are new for each run, and all are attached before
        // SetMap so that nothing the spawner does with the map is missed.
        spawns::StageSpawner spawner(stage);
        doubles::ReleasedMinions minions(spawner);
        std::map<std::string, int> heard;
        for (const auto* type : {&SpawnEvent::SPAWN_FINISH, &SpawnEvent::SPAWNWAVE_ALLMONSTERDEAD})
          spawner.AddEventListener(*type, [&](platform::core::Event& e) { ++heard[e.type]; });
        spawner.SetMap(map);
        // Every minion is removed 20 s of game time after its release.
        std::vector<int> releasedAt;
        // The release frame of each minion, by order of release, is kept in the list above; this
        // counter supplies it.
        int frame = 0;
        // Runs until the spawner reports its finish and the last minion is gone, as the all-dead
        // event depends on the removals. The limit of 108000 frames is 28.8 minutes of game time;
        // a season that hangs stops there and fails the checks below.
        for (; frame < 60 * 60 * 30 && (heard[SpawnEvent::SPAWN_FINISH] == 0 || !minions.live.empty()); ++frame) {
          spawner.Update(16);
          // New entries get the current frame, and existing entries keep theirs.
          releasedAt.resize(minions.releases.size(), frame);
          // Minions leave in order of release, so the number already removed is also the index of
          // the oldest one still alive.
          const std::size_t gone = minions.releases.size() - minions.live.size();
          // 1250 frames of 16 ms make the 20 s: a minion released at frame 100 is due at frame
          // 1350. Counting stops at the first that is not due, because those behind it were
          // released no earlier.
          std::size_t due = 0;
          while (gone + due < releasedAt.size() && frame - releasedAt[gone + due] >= 1250) ++due;
          minions.Remove(due);
        }
        // Exactly one of each event: a repeated report fails as much as a missing one.
        EXPECT_EQ(heard[SpawnEvent::SPAWN_FINISH], 1);
        EXPECT_EQ(heard[SpawnEvent::SPAWNWAVE_ALLMONSTERDEAD], 1);
        // Ties the spawner to the reader: each minion counted in the waves is released once, with
        // none lost or added.
        EXPECT_EQ(static_cast<std::int32_t>(minions.releases.size()), SeasonMinions(*map));
        const auto kinds = SeasonKinds(*map);
        for (const auto& release : minions.releases) {
          ASSERT_TRUE(kinds.count(release.TypeId)) << release.TypeId;
          ASSERT_FALSE(release.Path.empty());
        }
        if (!tutorial) {
          // A season of several minutes of releases.
          const double minutes = frame * 16 / 60000.0;
          EXPECT_GT(minutes, 4) << minutes;
          EXPECT_LT(minutes, 15) << minutes;
        }
      }
    }
    loader->dispose();
  }
  fs::current_path(previous);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::stagemap::map1
