// Map 1's description and its four seasons: wave counts per year, the season classes by name,
// the heroes' cells, the spawn locations in their fixed order, and each season's own settings.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/codec/XmlDocument.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Fall.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Info.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Spring.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Summer.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Winter.h"
#include "vodurozarorezi/resources/Resources.h"

namespace vodurozarorezi::hedgewick::stages::stagemap::map1 {
namespace {

using spawns::TilePoint;

// The table has a row per season and a column per year. A year outside the columns is moved to the
// nearest one, so year 0 reads the first and year 9 the last, while a season outside 0 to 3 gives
// 0 waves.
TEST(Map1Test, TotalWavesByYearAndSeason) {
  const Map1Info map;
  struct Case {
    std::int32_t year, season, waves;
  };
  for (const Case& c : {Case{1, 0, 9}, Case{1, 1, 9}, Case{1, 2, 9}, Case{1, 3, 11}, Case{5, 3, 11}, Case{7, 3, 11},
                        Case{9, 0, 9}, Case{0, 3, 11}, Case{1, 4, 0}, Case{1, -1, 0}}) {
    SCOPED_TRACE(testing::Message() << "year " << c.year << ", season " << c.season);
    EXPECT_EQ(map.GetTotalWaves(c.year, c.season), c.waves);
  }
  EXPECT_EQ(map.Id, 1);
  // A map whose years differ: each year reads its own column, years past the table the last.
  Map1Info years;
  // Replaces the table by one season with three years, so a wrong column shows: year 4 must read 6
  // like year 3, and year 0 must read 2 like year 1.
  years.AllWaveNum = {{2, 4, 6}};
  for (const Case& c : {Case{1, 0, 2}, Case{2, 0, 4}, Case{3, 0, 6}, Case{4, 0, 6}, Case{0, 0, 2}}) {
    SCOPED_TRACE(testing::Message() << "year " << c.year);
    EXPECT_EQ(years.GetTotalWaves(c.year, c.season), c.waves);
  }
}

// A season's number picks a class name from the list, and the map is built from that name. The
// names must therefore match the classes and stay in the order spring, summer, fall, winter.
TEST(Map1Test, SeasonClassesAreBuiltByNameWithTheYear) {
  const Map1Info map;
  const std::vector<std::string> ids = {"Spring", "Summer", "Fall", "Winter"};
  ASSERT_EQ(map.AllStageMap().size(), 4u);
  EXPECT_EQ(map.AllStageMap()[0], "vodurozarorezi.hedgewick.stages.stagemap.map1.Map1Spring");
  EXPECT_EQ(map.AllStageMap()[3], "vodurozarorezi.hedgewick.stages.stagemap.map1.Map1Winter");
  for (std::int32_t season = 0; season < 4; ++season) {
    auto built = map.CreateStageMap(season, 3);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->MapId(), ids[static_cast<std::size_t>(season)]);
    EXPECT_EQ(built->year, 3);
    // Building a season reads no waves; they arrive with LoadWaves, so until then there is no
    // current wave.
    EXPECT_TRUE(built->SpawnWaves().empty());
    EXPECT_EQ(built->CurrentWave(), nullptr);
  }
  // Four is one past the last season and gives null, which a caller has to check before using the
  // map.
  EXPECT_EQ(map.CreateStageMap(4, 1), nullptr);
}

// Both lists are indexed by the hero's position. A hero keeps the first coordinate and moves from
// 44 to 55 in the second, so an entry changed in one list has its partner at the same index in the
// other.
TEST(Map1Test, HeroCellsByPosition) {
  const Map1Summer map(1);
  EXPECT_EQ(map.PlayerStartPosition, (std::vector<TilePoint>{{40, 44}, {41, 44}}));
  EXPECT_EQ(map.PlayerEndPosition, (std::vector<TilePoint>{{40, 55}, {41, 55}}));
}

// The order is part of the contract, because chosen locations are passed on as positions in this
// list. Inserting or moving an entry would make an index such as 9, "Cave", point to another
// place.
TEST(Map1Test, SpawnLocationsInTheirFixedOrder) {
  const Map1Spring map(1);
  // The centre of a location is compared with the first cell of its first route, and firstEnd with
  // the last cell of that route.
  struct Case {
    const char* name;
    std::size_t paths, firstLength;
    TilePoint center, firstEnd;
  };
  // Locations can share a starting cell and differ in their routes: "TopMiddle" and
  // "TopMiddleBoss" both begin at 42, 8, but the boss has a single route of 4 cells where the
  // other has two routes.
  const std::vector<Case> cases = {{"LeftTop", 2, 11, {3, 20}, {39, 37}},
                                   {"LeftBottom", 2, 10, {4, 58}, {40, 42}},
                                   {"BottomLeft", 2, 7, {34, 71}, {40, 42}},
                                   {"BottomRight", 2, 7, {48, 71}, {40, 42}},
                                   {"TopMiddle", 2, 8, {42, 8}, {38, 37}},
                                   {"LeftTopMiddle", 2, 9, {3, 20}, {37, 38}},
                                   {"LeftBottomMiddle", 2, 9, {4, 58}, {37, 38}},
                                   {"RightMiddle", 2, 5, {73, 39}, {44, 39}},
                                   {"TopMiddleBoss", 1, 4, {42, 8}, {38, 37}},
                                   {"Cave", 2, 7, {56, 56}, {41, 42}},
                                   {"Beach", 2, 10, {58, 8}, {38, 37}},
                                   {"LeftBottomNoRoad", 2, 6, {7, 46}, {38, 42}},
                                   {"LeftTopNoRoad", 2, 5, {9, 31}, {37, 38}},
                                   {"RightTopNoRoad", 2, 5, {66, 23}, {42, 37}},
                                   {"BottomRightNoRoad", 2, 5, {53, 63}, {42, 42}}};
  const auto& locations = map.AvailableSpawnInfo();
  // Stops the test on a different size, since the loop indexes both lists together.
  ASSERT_EQ(locations.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const auto& location = *locations[i];
    EXPECT_EQ(location.Name, c.name);
    ASSERT_EQ(location.SpawnSpotPoints.size(), c.paths);
    EXPECT_EQ(location.SpawnSpotPoints[0].size(), c.firstLength);
    EXPECT_EQ(location.SpawnSpotPoints[0].front(), c.center);
    EXPECT_EQ(location.SpawnSpotPoints[0].back(), c.firstEnd);
  }
  // The repeated cell of the first route of "LeftTop".
  EXPECT_EQ(locations[0]->SpawnSpotPoints[0][6], (TilePoint{38, 20}));
  // Both copies count towards the route's length of 11, so removing one as a duplicate would break
  // the table above as well.
  EXPECT_EQ(locations[0]->SpawnSpotPoints[0][7], (TilePoint{38, 20}));
  // One second route is compared cell by cell; for the other locations the table covers only the
  // number of routes and the first one.
  EXPECT_EQ(locations[14]->SpawnSpotPoints[1], (spawns::TilePath{{52, 63}, {50, 53}, {50, 48}, {49, 43}, {44, 41}}));
}

// Any mix of capitals finds the location, and the result is the very object of the map's list and
// not a copy. Unknown and empty names give null.
TEST(Map1Test, LocationsAreFoundByNameIgnoringCase) {
  const Map1Fall map(1);
  for (const char* name : {"LeftTop", "lefttop", "LEFTTOP", "bottomRightNoRoad"}) {
    SCOPED_TRACE(name);
    auto location = map.GetSpawnSpotInfoByName(name);
    ASSERT_TRUE(location);
    EXPECT_TRUE(location == map.AvailableSpawnInfo()[0] || location == map.AvailableSpawnInfo()[14]);
  }
  // The loop accepts either of two entries, so this line ties the small-letter name to the first.
  EXPECT_EQ(map.GetSpawnSpotInfoByName("lefttop"), map.AvailableSpawnInfo()[0]);
  EXPECT_EQ(map.GetSpawnSpotInfoByName("Volcano"), nullptr);
  EXPECT_EQ(map.GetSpawnSpotInfoByName(""), nullptr);
}

// The maps are held through their base class, so one loop checks the virtual settings of all four
// seasons.
TEST(Map1Test, EachSeasonsOwnSettings) {
  struct Case {
    std::shared_ptr<StageMapBase> map;
    const char* path;
    const char* music;
    double low, high;
    std::int32_t top, bottom;
    std::vector<MonsterToCacheInfo> cached;
    std::vector<std::string> sounds;
  };
  // Cached monsters are compared in order. An entry without a third value takes the default of the
  // type, and the ones written with false differ from it. Winter uses the spring music, so a
  // change to that file affects two seasons.
  const std::vector<Case> cases = {{std::make_shared<Map1Spring>(1),
                                    "assets/maps/map1/spring/",
                                    "assets/sounds/map1/Music_Spring.mp3",
                                    0.44,
                                    0.9,
                                    0xB1E763,
                                    0x79AC31,
                                    {{1001, 10}, {1002, 10}, {1000, 10}, {1003, 1}},
                                    {}},
                                   {std::make_shared<Map1Summer>(1),
                                    "assets/maps/map1/summer/",
                                    "assets/sounds/map1/Music_Summer.mp3",
                                    0.415,
                                    0.855,
                                    0xFFF500,
                                    0xF7410F,
                                    {{1005, 10}, {1006, 10}, {1004, 10}, {1007, 10}, {1008, 1}, {702, 5, false}},
                                    {}},
                                   {std::make_shared<Map1Fall>(1),
                                    "assets/maps/map1/fall/",
                                    "assets/sounds/map1/Music_Fall.mp3",
                                    0.41,
                                    0.845,
                                    0xFAC251,
                                    0xAD2900,
                                    {{1011, 10}, {1009, 10}, {1010, 10}, {1012, 1}, {704, 3, false}},
                                    {}},
                                   {std::make_shared<Map1Winter>(1),
                                    "assets/maps/map1/winter/",
                                    "assets/sounds/map1/Music_Spring.mp3",
                                    0.408,
                                    0.842,
                                    0xA3EDFD,
                                    0x0075A5,
                                    {{1015, 10}, {1013, 10}, {1014, 10}, {1016, 1}, {703, 5, false}},
                                    {"assets/sounds/BombBipBip.mp3"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map->MapId());
    EXPECT_EQ(c.map->MapPath(), c.path);
    EXPECT_EQ(c.map->MusicUrl(), c.music);
    EXPECT_DOUBLE_EQ(c.map->LowScale, c.low);
    EXPECT_DOUBLE_EQ(c.map->HighScale, c.high);
    EXPECT_EQ(c.map->TransitionTitleTopColor, c.top);
    EXPECT_EQ(c.map->TransitionTitleBottomColor, c.bottom);
    ASSERT_EQ(c.map->monsterToCache.size(), c.cached.size());
    for (std::size_t i = 0; i < c.cached.size(); ++i) {
      EXPECT_EQ(c.map->monsterToCache[i].id, c.cached[i].id);
      EXPECT_EQ(c.map->monsterToCache[i].amount, c.cached[i].amount);
      EXPECT_EQ(c.map->monsterToCache[i].cache, c.cached[i].cache);
    }
    EXPECT_EQ(c.map->SoundToLoad(), c.sounds);
    // The list of object names is the same length for every season; three positions are pinned to
    // catch a shift in the order.
    ASSERT_EQ(c.map->ObjectToAlpha.size(), 17u);
    EXPECT_EQ(c.map->ObjectToAlpha.front(), "House");
    EXPECT_EQ(c.map->ObjectToAlpha[14], "Maps/Mill");
    EXPECT_EQ(c.map->ObjectToAlpha.back(), "PalmTree02");
  }
}

// The map's name is looked up in the language resources when it is asked for, so the resources
// have to be set before MapName is called.
TEST(Map1Test, MapNameIsTheSeasonsLanguageText) {
  // HW_LANG_SOURCE is the path of the language file. Binary mode hands the parser its bytes
  // unchanged.
  std::ifstream in(HW_LANG_SOURCE, std::ios::binary);
  auto lang = platform::codec::XmlDocument::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(lang) << lang.Error().message;
  // This sets state shared by the whole process, which is why the test clears it again further
  // down.
  resources::Resources::Init(std::make_shared<const platform::codec::XmlDocument>(lang.Value()));
  EXPECT_EQ(Map1Fall(1).MapName(), resources::Resources::GetValue("Season_Fall").value());
  EXPECT_EQ(Map1Winter(2).MapName(), "Winter");
  // Without resources the name is an empty string and not an error. Clearing them also keeps this
  // language out of the tests that follow.
  resources::Resources::Init(nullptr);
  EXPECT_EQ(Map1Spring(1).MapName(), "");
}

// A map that never loaded waves keeps its 15 locations and its sounds through Dispose. One with
// waves loaded ends with an empty location list instead, as the wave reader's tests check.
TEST(Map1Test, DisposeWithoutWavesFreesNothingAndMayRepeat) {
  Map1Winter map(1);
  map.Dispose();
  map.Dispose();
  EXPECT_EQ(map.AvailableSpawnInfo().size(), 15u);
  EXPECT_EQ(map.SoundToLoad().size(), 1u);
  EXPECT_EQ(map.CurrentWave(), nullptr);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::stagemap::map1
