// Reading wave files: start times across groups and waves, the two-player, year and tutorial
// rules, groups kept for two players, defaults, location choices, and faults of the data.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "doubles/SpawnerStageDouble.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/stages/spawns/WaveFileReader.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Fall.h"
#include "vodurozarorezi/utils/Random.h"

namespace vodurozarorezi::hedgewick::stages::spawns {
namespace {

using stagemap::map1::Map1Fall;

// The first two waves of a fall year: three groups, then three more with a start of 0.
const std::string FALL = R"(<?xml version="1.0" encoding="utf-8"?>
<map>
  <year id="1">
    <waves>
      <wave id="1">
        <spawnSpot location="BottomRight" monsters="6" startAt="15" timeBetweenMonsters="1200">
          <monster id="1011" odds="1"/>
        </spawnSpot>
        <spawnSpot location="BottomRightNoRoad" monsters="4" startAt="20" timeBetweenMonsters="1600">
          <monster id="1009" odds="1"/>
        </spawnSpot>
        <spawnSpot location="Cave" monsters="6" startAt="20" timeBetweenMonsters="800">
          <monster id="1010" odds="2"/><monster id="1012" odds="1"/>
        </spawnSpot>
      </wave>
      <wave id="2">
        <spawnSpot location="BottomRight" monsters="5" startAt="15"><monster id="1011" odds="1"/></spawnSpot>
        <spawnSpot location="Cave" monsters="3" startAt="20"><monster id="1010" odds="1"/></spawnSpot>
        <spawnSpot location="BottomLeft" monsters="3" startAt="0"><monster id="1009" odds="1"/></spawnSpot>
      </wave>
    </waves>
  </year>
</map>)";

// One group per wave, in a file of one year.
std::string OneYear(const std::string& groups) {
  // Neither element carries an id, so tests built on this rely on the position of the year and the
  // wave alone, both the first of their kind.
  return "<map><year><waves><wave>" + groups + "</wave></waves></year></map>";
}

// The attributes go in exactly as given, so a test can leave one out or write a faulty value. An
// empty second argument makes a group without any monster, while leaving it out gives one common
// kind with a weight of 1.
std::string Group(const std::string& attributes, const std::string& kinds = R"(<monster id="1011" odds="1"/>)") {
  return "<spawnSpot " + attributes + ">" + kinds + "</spawnSpot>";
}

// Flat copy of one burst with the name of its location. The start is in milliseconds, though the
// file's startAt is in seconds; the interval has the same unit as timeBetweenMonsters in the file.
struct Burst {
  std::string location;
  std::int32_t start, amount, interval;
};

// Each test gets a fresh stage double and an empty trace list. Within one test the stage is shared
// by all calls of Read, so a player count or tutorial flag set once holds until the test changes
// it.
class WaveFileReaderTest : public ::testing::Test {
 protected:
  // The sink is global and captures this fixture, so TearDown has to replace it; otherwise later
  // traces would be written into a destroyed object.
  void SetUp() override {
    platform::core::SetTraceSink([this](std::string_view line) { traces.emplace_back(line); });
  }
  void TearDown() override { platform::core::SetTraceSink({}); }

  // Runs the whole path from text to waves: the parsed root is handed to the stage double, and a
  // new map then loads its waves from that stage. The year goes only to the map's constructor.
  std::shared_ptr<Map1Fall> Read(const std::string& text, std::int32_t year = 1) {
    auto parsed = platform::codec::XmlDocument::Parse(text);
    EXPECT_TRUE(parsed) << (parsed ? "" : parsed.Error().message);
    // A parse failure is recorded by the expectation above but does not end the helper, so an
    // empty element stands in and the caller still gets a map.
    stage.waves = parsed ? parsed.Value().Root() : platform::codec::XmlElement();
    auto map = std::make_shared<Map1Fall>(year);
    map->LoadWaves(stage);
    return map;
  }

  // Every burst of the season in file order, one per spot.
  static std::vector<Burst> Bursts(const SeasonWaves& map) {
    std::vector<Burst> out;
    for (const auto& wave : map.SpawnWaves())
      for (const auto& spot : wave->SpawnSpots()) {
        // A group of the file becomes one spot with a single burst, which is why reading only the
        // front loses nothing.
        EXPECT_EQ(spot->SpawnWaves().size(), 1u);
        const auto& burst = *spot->SpawnWaves().front();
        // Everything is copied by value, so the result stays usable when the map was a temporary,
        // as in Bursts(*Read(file)).
        out.push_back(
            {spot->SpawnPoint()->Name, burst.WaveStartAt, burst.WaveMonsterAmount, burst.TimeBetweenMonsters});
      }
    return out;
  }

  // Keeps only the monster counts, in the same file order, for tests on the rules that scale them.
  static std::vector<std::int32_t> Amounts(const SeasonWaves& map) {
    std::vector<std::int32_t> out;
    for (const auto& b : Bursts(map)) out.push_back(b.amount);
    return out;
  }

  doubles::SpawnerStageDouble stage;
  std::vector<std::string> traces;
};

TEST_F(WaveFileReaderTest, StartTimesAccumulateOverGroupsAndWaves) {
  // The same waves must come out of the plain text, of the text behind a UTF-8 byte order mark,
  // and of the text cut at <map> so that it has no XML declaration.
  for (const std::string& text : {FALL, "\xEF\xBB\xBF" + FALL, FALL.substr(FALL.find("<map>"))}) {
    auto map = Read(text);
    ASSERT_EQ(map->SpawnWaves().size(), 2u);
    const auto bursts = Bursts(*map);
    ASSERT_EQ(bursts.size(), 6u);
    // Each startAt counts from the start of the group before it, and the sum is carried into the
    // next wave: 15, then 15+20=35 and 35+20=55 seconds, then in wave 2 55+15=70, 70+20=90 and
    // 90+0=90.
    const std::vector<std::int32_t> starts = {15000, 35000, 55000, 70000, 90000, 90000};
    for (std::size_t i = 0; i < bursts.size(); ++i) EXPECT_EQ(bursts[i].start, starts[i]) << "group " << i;
    EXPECT_EQ(bursts[0].location, "BottomRight");
    EXPECT_EQ(bursts[1].location, "BottomRightNoRoad");
    EXPECT_EQ(bursts[2].location, "Cave");
    EXPECT_EQ(bursts[0].interval, 1200);
    EXPECT_EQ(bursts[1].interval, 1600);
    EXPECT_EQ(bursts[2].interval, 800);
    // The groups of the second wave have no timeBetweenMonsters, so the default of 1000 applies.
    EXPECT_EQ(bursts[3].interval, 1000);
    EXPECT_EQ(Amounts(*map), (std::vector<std::int32_t>{6, 4, 6, 5, 3, 3}));
  }
}

TEST_F(WaveFileReaderTest, ReadingBuildsTheTreeOfWavesSpotsAndBursts) {
  auto map = Read(FALL);
  const auto& first = *map->SpawnWaves()[0];
  // Indexes count from 0 by position, so the wave written with id="1" has index 0.
  EXPECT_EQ(first.Index, 0);
  EXPECT_EQ(map->SpawnWaves()[1]->Index, 1);
  // A wave's count is the sum over its groups: 6+4+6=16 here and 5+3+3=11 for the second wave.
  EXPECT_EQ(first.MonsterCount, 16);
  EXPECT_EQ(map->SpawnWaves()[1]->MonsterCount, 11);
  const auto& cave = *first.SpawnSpots()[2];
  EXPECT_EQ(cave.MonsterCount, 6);
  EXPECT_EQ(cave.SpawnWaves().front()->Index, 0);
  ASSERT_EQ(cave.SpawnWaves().front()->Monsters.size(), 2u);
  EXPECT_EQ(cave.SpawnWaves().front()->Monsters[1].MonsterId, 1012);
  EXPECT_EQ(cave.SpawnWaves().front()->Monsters[1].MonsterOdds, 1);
  EXPECT_EQ(cave.CenterPoint(), (TilePoint{56, 56}));
  // Spots are numbered in file order across the season's waves.
  std::vector<std::int32_t> numbers;
  for (const auto& wave : map->SpawnWaves())
    for (const auto& spot : wave->SpawnSpots()) numbers.push_back(spot->Index);
  EXPECT_EQ(numbers, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
  // The map keeps the XML it was read from; it is dropped only when the map is disposed of.
  EXPECT_FALSE(map->WavesXml().Empty());
}

// Counts are multiplied by 1.5 and a half goes up: 6 gives 9, 4 gives 6, 5 gives 7.5 and so 8, 3
// gives 4.5 and so 5. The start times must not change with the number of players.
TEST_F(WaveFileReaderTest, TwoPlayersGetHalfAgainOfTheCommonKinds) {
  stage.players = 2;
  auto map = Read(FALL);
  EXPECT_EQ(Amounts(*map), (std::vector<std::int32_t>{9, 6, 9, 8, 5, 5}));
  const std::vector<std::int32_t> starts = {15000, 35000, 55000, 70000, 90000, 90000};
  for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_EQ(Bursts(*map)[i].start, starts[i]);

  // A group led by a boss keeps its count; a boss after a common kind does not stop the rule.
  auto bosses = Read(OneYear(
      Group(R"(location="TopMiddleBoss" monsters="2")", R"(<monster id="1012" odds="1"/>)") +
      Group(R"(location="Cave" monsters="4")", R"(<monster id="1010" odds="3"/><monster id="1012" odds="1"/>)")));
  // The first monster listed decides: the group led by 1012 stays at 2, while the one led by 1010
  // goes from 4 to 6 although 1012 follows in its list.
  EXPECT_EQ(Amounts(*bosses), (std::vector<std::int32_t>{2, 6}));
}

// The factor rises by one for every two full years past the file's last year, so one year past
// still gives the plain count. It multiplies with the two-player rule, and the tutorial switches
// both off.
TEST_F(WaveFileReaderTest, YearsPastTheFileReuseItsLastYearWithMoreMinions) {
  struct Case {
    std::int32_t year, players;
    bool tutorial;
    std::int32_t amount;
  };
  const std::string file = OneYear(Group(R"(location="Cave" monsters="4")"));
  // The file has one year and 4 minions. Year 3 is two past it, so 4*2=8; year 5 gives 4*3=12 and
  // year 7 gives 4*4=16. Year 3 with two players gives 4*2*1.5=12, and in the tutorial it stays at
  // 4 for one or two players.
  for (const Case& c :
       {Case{1, 1, false, 4}, Case{2, 1, false, 4}, Case{3, 1, false, 8}, Case{4, 1, false, 8}, Case{5, 1, false, 12},
        Case{7, 1, false, 16}, Case{3, 2, false, 12}, Case{3, 1, true, 4}, Case{3, 2, true, 4}}) {
    SCOPED_TRACE(testing::Message() << "year " << c.year << ", players " << c.players << ", tutorial " << c.tutorial);
    stage.players = c.players;
    stage.tutorial = c.tutorial;
    EXPECT_EQ(Amounts(*Read(file, c.year)), std::vector<std::int32_t>{c.amount});
  }
  // The factor depends on the distance and not on the year: year 4 has factor 2 after a file of
  // one year, but factor 1 after a file of three.
  for (auto [year, last, factor] :
       {std::tuple{1, 1, 1}, {2, 1, 1}, {3, 1, 2}, {4, 1, 2}, {5, 1, 3}, {6, 1, 3}, {4, 3, 1}})
    EXPECT_EQ(WaveFileReader::YearFactor(year, last), factor) << year << " past " << last;
}

// Year 3 is one past the two years of this file and reads the second unchanged. Year 4 is two
// past, so the same groups double from 5 and 7 to 10 and 14.
TEST_F(WaveFileReaderTest, TheYearInUseIsTheYearItselfOrTheFilesLast) {
  const std::string file = "<map><year><waves><wave>" + Group(R"(location="Cave" monsters="3")") +
                           "</wave></waves></year><year><waves><wave>" + Group(R"(location="Cave" monsters="5")") +
                           "</wave><wave>" + Group(R"(location="Cave" monsters="7")") + "</wave></waves></year></map>";
  EXPECT_EQ(Amounts(*Read(file, 1)), (std::vector<std::int32_t>{3}));
  EXPECT_EQ(Amounts(*Read(file, 2)), (std::vector<std::int32_t>{5, 7}));
  EXPECT_EQ(Amounts(*Read(file, 3)), (std::vector<std::int32_t>{5, 7}));
  EXPECT_EQ(Amounts(*Read(file, 4)), (std::vector<std::int32_t>{10, 14}));
}

// A skipped group adds nothing to the running start time. Alone, the third group starts at 10+5=15
// seconds; with two players the second group's 30 counts as well, giving 10+30=40 and then 45.
TEST_F(WaveFileReaderTest, GroupsForTwoPlayersAreSkippedAloneWithoutMovingTheClock) {
  const std::string file = "<map><year><waves><wave>" + Group(R"(location="Cave" monsters="2" startAt="10")") +
                           Group(R"(location="Beach" monsters="2" startAt="30" minPlayerCount="2")") +
                           Group(R"(location="TopMiddle" monsters="2" startAt="5" minPlayerCount="1")") +
                           "</wave><wave>" + Group(R"(location="Beach" monsters="2" minPlayerCount="2")") +
                           "</wave></waves></year></map>";
  auto alone = Read(file);
  ASSERT_EQ(alone->SpawnWaves().size(), 2u);
  // A wave whose groups are all skipped still exists without spots, so the number of waves does
  // not depend on the number of players.
  EXPECT_TRUE(alone->SpawnWaves()[1]->SpawnSpots().empty());
  auto bursts = Bursts(*alone);
  ASSERT_EQ(bursts.size(), 2u);
  EXPECT_EQ(bursts[1].location, "TopMiddle");
  EXPECT_EQ(bursts[1].start, 15000);

  stage.players = 2;
  bursts = Bursts(*Read(file));
  ASSERT_EQ(bursts.size(), 4u);
  EXPECT_EQ(bursts[1].start, 40000);
  EXPECT_EQ(bursts[2].start, 45000);
  // This group has no startAt, which adds 0 and leaves it at the time of the last group of the
  // wave before.
  EXPECT_EQ(bursts[3].start, 45000);
}

// The second group's attribute is the one under test; the first group puts the clock at 10
// seconds, so every start includes that base. Fractions of a second are kept in the start, while
// an interval is cut to a whole number: 1500.7 becomes 1500. Blank values mean the default, but a
// written interval of 0 stays 0.
TEST_F(WaveFileReaderTest, StartsAndIntervalsAsWritten) {
  struct Case {
    const char* attributes;
    std::int32_t start, interval;
  };
  for (const Case& c :
       {Case{R"(startAt="2.5")", 12500, 1000}, Case{R"(startAt="0.3")", 10300, 1000},
        Case{R"(startAt="")", 10000, 1000}, Case{R"(timeBetweenMonsters="")", 10000, 1000},
        Case{R"(timeBetweenMonsters=" ")", 10000, 1000}, Case{R"(timeBetweenMonsters="1500.7")", 10000, 1500},
        Case{R"(timeBetweenMonsters="250")", 10000, 250}, Case{R"(timeBetweenMonsters="0")", 10000, 0}}) {
    SCOPED_TRACE(c.attributes);
    auto bursts = Bursts(*Read(OneYear(Group(R"(location="Cave" monsters="2" startAt="10")") +
                                       Group(std::string(R"(location="Beach" monsters="2" )") + c.attributes))));
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[1].start, c.start);
    EXPECT_EQ(bursts[1].interval, c.interval);
  }
}

// With 400 even draws each name is expected about 200 times with a standard deviation of 10, so
// the limit of 150 leaves wide room. The fixed seed makes the result repeatable.
TEST_F(WaveFileReaderTest, AlternativeLocationsAreChosenEvenly) {
  utils::Random::Seed(29);
  std::map<std::string, int> chosen;
  for (int i = 0; i < 400; ++i) {
    // The second name is written with a small first letter, yet the burst reports "LeftTopMiddle",
    // the spelling of the location itself.
    auto bursts = Bursts(*Read(OneYear(Group(R"(location="LeftTop;leftTopMiddle" monsters="1")"))));
    ASSERT_EQ(bursts.size(), 1u);
    ++chosen[bursts[0].location];
  }
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_GT(chosen["LeftTop"], 150);
  EXPECT_GT(chosen["LeftTopMiddle"], 150);

  // The same seed gives the same choices.
  auto walk = [this] {
    // Seeding inside the lambda makes both walks start from the same state. The blank after the
    // semicolon in the list below must not stop "Beach" from being found.
    utils::Random::Seed(7);
    std::string names;
    for (int i = 0; i < 20; ++i)
      names += Bursts(*Read(OneYear(Group(R"(location="Cave; Beach" monsters="1")"))))[0].location + ",";
    return names;
  };
  EXPECT_EQ(walk(), walk());
}

// Each faulty group stands before a good one. The good group must start at its own 5 seconds and
// have index 0, which shows that a rejected group neither moves the clock nor uses up a spot
// number, and that it leaves exactly one trace.
TEST_F(WaveFileReaderTest, FaultyGroupsAreLeftOutAndTraced) {
  const std::string good = Group(R"(location="Beach" monsters="2" startAt="5")");
  struct Case {
    const char* what;
    std::string group;
  };
  // One bad alternative rejects the whole group instead of leaving the valid "Cave" to be chosen.
  // A monster without odds weighs 0, so it cannot save a group whose other weight is 0. The start
  // of 90000 seconds is past the 86400 of a day.
  const std::vector<Case> cases = {
      {"unknown location", Group(R"(location="Volcano" monsters="2" startAt="1")")},
      {"one unknown alternative", Group(R"(location="Cave;Volcano" monsters="2" startAt="1")")},
      {"empty alternative", Group(R"(location="Cave;" monsters="2" startAt="1")")},
      {"no location", Group(R"(monsters="2" startAt="1")")},
      {"no monster", Group(R"(location="Cave" monsters="2" startAt="1")", "")},
      {"unknown kind", Group(R"(location="Cave" monsters="2" startAt="1")", R"(<monster id="999" odds="1"/>)")},
      {"kind without id", Group(R"(location="Cave" monsters="2" startAt="1")", R"(<monster odds="1"/>)")},
      {"weights all 0",
       Group(R"(location="Cave" monsters="2" startAt="1")", R"(<monster id="1010" odds="0"/><monster id="1011"/>)")},
      {"no minions", Group(R"(location="Cave" monsters="0" startAt="1")")},
      {"count missing", Group(R"(location="Cave" startAt="1")")},
      {"count no number", Group(R"(location="Cave" monsters="many" startAt="1")")},
      {"count too large", Group(R"(location="Cave" monsters="1001" startAt="1")")},
      {"negative start", Group(R"(location="Cave" monsters="2" startAt="-1")")},
      {"start no number", Group(R"(location="Cave" monsters="2" startAt="soon")")},
      {"start infinite", Group(R"(location="Cave" monsters="2" startAt="inf")")},
      {"start past a day", Group(R"(location="Cave" monsters="2" startAt="90000")")},
      {"negative interval", Group(R"(location="Cave" monsters="2" timeBetweenMonsters="-5")")},
      {"interval not a number", Group(R"(location="Cave" monsters="2" timeBetweenMonsters="nan")")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lines gather over all reads of a test, so they are cleared for the count of one per case to
    // hold.
    traces.clear();
    auto map = Read(OneYear(c.group + good));
    const auto bursts = Bursts(*map);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].location, "Beach");
    EXPECT_EQ(bursts[0].start, 5000);
    EXPECT_EQ(bursts[0].amount, 2);
    EXPECT_EQ(map->SpawnWaves()[0]->SpawnSpots()[0]->Index, 0);
    ASSERT_EQ(traces.size(), 1u);
    // The trace names the year by its number from 1, but wave and group by their position from 0.
    EXPECT_NE(traces[0].find("waves: year 1, wave 0, group 0"), std::string::npos) << traces[0];
  }
}

// A missing level, an empty list of waves or a root of another name is no error: the map simply
// has no waves and no current wave.
TEST_F(WaveFileReaderTest, FilesWithoutWavesGiveNoWaves) {
  for (const std::string& text :
       {std::string("<map/>"), std::string("<waves><year><waves><wave/></waves></year></waves>"),
        std::string("<map><year/></map>"), std::string("<map><year><waves/></year></map>")}) {
    SCOPED_TRACE(text);
    auto map = Read(text);
    EXPECT_TRUE(map->SpawnWaves().empty());
    EXPECT_EQ(map->CurrentWave(), nullptr);
  }
  // An empty element is what a stage without a wave file hands over; the map then keeps no XML
  // either.
  stage.waves = {};
  Map1Fall none(1);
  none.LoadWaves(stage);
  EXPECT_TRUE(none.SpawnWaves().empty());
  EXPECT_TRUE(none.WavesXml().Empty());
}

// Year 3 and two players would otherwise turn the 5 minions into 5*2*1.5=15. In the tutorial the
// count stays at 5 for both years.
TEST_F(WaveFileReaderTest, TheTutorialFileIsReadAsWritten) {
  const std::string tutorial =
      R"(<map><year id="1"><waves><wave id="1"><spawnSpot location="BottomLeft" monsters="5" startAt="5" )"
      R"(minPlayerCount="1"><monster id="1000" odds="1"/></spawnSpot></wave></waves></year></map>)";
  stage.tutorial = true;
  stage.players = 2;
  for (std::int32_t year : {1, 3}) {
    const auto bursts = Bursts(*Read(tutorial, year));
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].location, "BottomLeft");
    EXPECT_EQ(bursts[0].start, 5000);
    EXPECT_EQ(bursts[0].amount, 5);
    EXPECT_EQ(bursts[0].interval, 1000);
  }
}

// Loading again on the same map leaves its waves alone; appending the second file would give 4
// waves instead of 2.
TEST_F(WaveFileReaderTest, OnlyTheFirstFileIsRead) {
  auto map = Read(FALL);
  auto again = platform::codec::XmlDocument::Parse(FALL);
  stage.waves = again.Value().Root();
  map->LoadWaves(stage);
  EXPECT_EQ(map->SpawnWaves().size(), 2u);
}

// An index is a position in the map's fixed list of locations, where "Cave" is 9 and "Beach" is
// 10. The guest makes its own random choices while reading, and the host's indexes then replace
// them spot by spot in file order.
TEST_F(WaveFileReaderTest, SpawnLocationChoicesTravelAsIndexes) {
  utils::Random::Seed(3);
  const std::string file =
      OneYear(Group(R"(location="LeftTop;Cave" monsters="1")") + Group(R"(location="Beach;RightMiddle" monsters="1")"));
  auto host = Read(file);
  const auto indexes = host->MapSpawnSpotIndex();
  ASSERT_EQ(indexes.size(), 2u);
  host->SetMapSpawnSpotIndex(indexes);
  EXPECT_EQ(host->MapSpawnSpotIndex(), indexes);

  auto guest = Read(file);
  guest->SetMapSpawnSpotIndex({9, 10});
  EXPECT_EQ(guest->MapSpawnSpotIndex(), (std::vector<std::int32_t>{9, 10}));
  EXPECT_EQ(Bursts(*guest)[0].location, "Cave");
  EXPECT_EQ(Bursts(*guest)[1].location, "Beach");
  // A short list, and indexes outside the location list, leave the spots where they are.
  guest->SetMapSpawnSpotIndex({15});
  guest->SetMapSpawnSpotIndex({-1});
  EXPECT_EQ(guest->MapSpawnSpotIndex(), (std::vector<std::int32_t>{9, 10}));
  // A list shorter than the spots moves only those it covers: the first spot goes to location 0
  // and the second keeps 10.
  guest->SetMapSpawnSpotIndex({0});
  EXPECT_EQ(guest->MapSpawnSpotIndex(), (std::vector<std::int32_t>{0, 10}));
}

// Numbering belongs to one map. It restarts while another map is still alive, and again after an
// earlier one has been disposed of.
TEST_F(WaveFileReaderTest, EverySeasonMapNumbersItsOwnSpotsFromZero) {
  auto first = Read(FALL);
  auto second = Read(FALL);
  EXPECT_EQ(second->SpawnWaves()[0]->SpawnSpots()[0]->Index, 0);
  EXPECT_EQ(second->SpawnWaves()[1]->SpawnSpots()[2]->Index, 5);
  first->Dispose();
  auto third = Read(FALL);
  EXPECT_EQ(third->SpawnWaves()[0]->SpawnSpots()[0]->Index, 0);
}

TEST_F(WaveFileReaderTest, DisposeDropsTheSeasonsWaves) {
  auto map = Read(FALL);
  // Taken before Dispose, since the list of waves is empty afterwards; through it the test sees
  // that the spot's own bursts and location are released too.
  auto spot = map->SpawnWaves()[0]->SpawnSpots()[0];
  map->Dispose();
  EXPECT_TRUE(map->SpawnWaves().empty());
  EXPECT_EQ(map->CurrentWave(), nullptr);
  EXPECT_TRUE(map->WavesXml().Empty());
  EXPECT_TRUE(map->AvailableSpawnInfo().empty());
  EXPECT_TRUE(spot->SpawnWaves().empty());
  EXPECT_EQ(spot->SpawnPoint(), nullptr);
  // A second call must do no harm on a map that is already empty.
  map->Dispose();
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::spawns
