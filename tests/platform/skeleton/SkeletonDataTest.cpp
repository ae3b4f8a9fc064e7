// Reading the skeleton format: values converted on load, and every kind of bad input rejected
// with a message that names the armature and element.
#include <gtest/gtest.h>

#include <numbers>

#include "Fixture.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform::skeleton {
namespace {

// Parsing is tested from both sides: the fixture must load into the expected structure, and broken
// input must come back as a failed result with a useful message and no exception. Parse returns an
// object that holds either the data or an error with a message and, for malformed JSON, an offset.
// Lengths and key positions are written in frames and come out in seconds, and links between bones
// become indices. Most bad inputs are small and built in place, while others are read from disk.
TEST(SkeletonDataTest, ReadsFixtureWithUnitsConverted) {
  auto data = skeleton_test::FixtureData();
  EXPECT_EQ(data->ArmatureNames(),
            (std::vector<std::string>{"Test/Body", "Test/Level1", "Test/Level2", "Test/Level3"}));
  auto body = data->Armature("Test/Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->bones.size(), 7u);
  // The hand refers to the arm by its place in the list. A parent has to be defined before its
  // children, so a parent's index is smaller than the child's.
  EXPECT_EQ(body->bones[2].parentIndex, 1);
  EXPECT_NEAR(body->bones[1].transform.rotation, std::numbers::pi / 2, 1e-12);
  EXPECT_FALSE(body->bones[3].inheritScale);
  EXPECT_EQ(body->slots[0].displays[1].name, "green");
  EXPECT_EQ(body->slots[1].displays[0].type, DisplayData::Type::Armature);
  auto walk = body->Animation("walk");
  ASSERT_NE(walk, nullptr);
  EXPECT_DOUBLE_EQ(walk->totalTime, 1.0);
  EXPECT_EQ(walk->playTimes, 1);
  ASSERT_EQ(walk->events.size(), 3u);
  EXPECT_EQ(walk->events[0].name, "step");  // sorted by time
  EXPECT_DOUBLE_EQ(walk->events[1].time, 0.7);
  EXPECT_EQ(walk->slots[0].frames[1].displayIndex, 1);
  EXPECT_DOUBLE_EQ(walk->slots[0].frames[0].alpha, 1);  // left out: setup value
  // 0 stands for endless repetition, unlike the 1 of "walk", which plays once.
  EXPECT_EQ(body->Animation("idle")->playTimes, 0);
  EXPECT_EQ(data->Armature("Test/Level1")->defaultAnimation, "spin");
  EXPECT_EQ(data->Armature("nope"), nullptr);
}

// Supplies a valid header, so that a failure comes from the armature text and not from the format
// or version check. The text may hold several armatures separated by commas, as the cases with two
// of them do.
std::string Wrap(const std::string& armature) {
  return R"({"format":"hw-skeleton","version":1,"armatures":[)" + armature + "]}";
}

// Each case is meant to break one rule, and the expected text is only a part of the message, so
// wording around it may change. Where it names a path, such as armature "A", then bone "b", the
// order from outer to inner element is checked as well.
TEST(SkeletonDataTest, RejectsBadFilesNamingTheElement) {
  struct Case {
    std::string json;
    std::string expected;
  };
  const std::string bone = R"({"name":"b"})";
  // Some limits worked out: 300 brackets are balanced, so only their depth beyond 256 is wrong;
  // frame 2 after frame 3 breaks the rising order; frame 6 lies past a duration of 5; 100000
  // frames at 1 per second are 100000 s, far above the 3600 of an hour. A draw order with only "s"
  // leaves out slot "t", and armatures A and B that show each other would never stop nesting.
  const Case cases[] = {
      {"{", "malformed JSON"},
      {std::string(300, '[') + std::string(300, ']'), "nesting deeper than 256"},
      {R"({"format":"other","version":1,"armatures":[]})", "\"format\""},
      {R"({"format":"hw-skeleton","version":2,"armatures":[]})", "unsupported \"version\" 2"},
      {R"({"format":"hw-skeleton","version":1})", "\"armatures\" is missing"},
      {Wrap(R"({"bones":[]})"), "\"name\" is missing"},
      {Wrap(R"({"name":"A","bones":[{"name":"b","parent":"c"}]})"),
       "armature \"A\": bone \"b\": parent \"c\" is not defined before it"},
      {Wrap(R"({"name":"A","bones":[{"name":"b"},{"name":"b"}]})"), "bone \"b\": is defined twice"},
      {Wrap(R"({"name":"A","bones":[{"name":"b","transform":{"x":"1"}}]})"),
       "bone \"b\": transform: \"x\" must be a number"},
      {Wrap(R"({"name":"A","bones":[],"slots":[{"name":"s","bone":"b"}]})"), "slot \"s\": bone \"b\" is not defined"},
      {Wrap(R"({"name":"A","bones":[{"name":"b"}],"slots":[{"name":"s","bone":"b","color":"red"}]})"),
       "slot \"s\": \"color\" must look like"},
      {Wrap(
           R"({"name":"A","bones":[{"name":"b"}],"slots":[{"name":"s","bone":"b","displays":[{"type":"mesh","name":"x"}]}]})"),
       "unknown type \"mesh\""},
      {Wrap(R"({"name":"A","bones":[],"animations":[{"name":"a"}]})"), "animation \"a\": \"duration\" is missing"},
      {Wrap(
           R"({"name":"A","bones":[{"name":"b"}],"animations":[{"name":"a","duration":5,"bones":[{"bone":"b","frames":[{"frame":3},{"frame":2}]}]}]})"),
       "animation \"a\": bone \"b\": frame 2: is not after the frame before it"},
      {Wrap(
           R"({"name":"A","bones":[{"name":"b"}],"animations":[{"name":"a","duration":5,"bones":[{"bone":"b","frames":[{"frame":6}]}]}]})"),
       "frame 6: lies after the duration 5"},
      {Wrap(
           R"({"name":"A","bones":[{"name":"b"}],"animations":[{"name":"a","duration":5,"bones":[{"bone":"z","frames":[]}]}]})"),
       "bone \"z\": is not a bone of the armature"},
      {Wrap(
           R"({"name":"A","bones":[{"name":"b"}],"animations":[{"name":"a","duration":5,"bones":[{"bone":"b","frames":[{"frame":0,"tween":"bounce"}]}]}]})"),
       "unknown tween \"bounce\""},
      {Wrap(
           R"({"name":"A","bones":[{"name":"b"}],"animations":[{"name":"a","duration":5,"bones":[{"bone":"b","frames":[{"frame":0,"curve":[2,0,1,1]}]}]}]})"),
       "\"curve\" x values"},
      {Wrap(
           R"({"name":"A","bones":[{"name":"b"}],"slots":[{"name":"s","bone":"b"},{"name":"t","bone":"b"}],"animations":[{"name":"a","duration":5,"drawOrder":[{"frame":1,"order":["s"]}]}]})"),
       "draw order: frame 1: \"order\" must list every slot once"},
      {Wrap(R"({"name":"A","bones":[],"animations":[{"name":"a","duration":5,"events":[{"name":"hit","frame":9}]}]})"),
       "event \"hit\": lies after the duration 5"},
      {Wrap(R"({"name":"A","bones":[],"defaultAnimation":"run"})"), "default animation \"run\" is not defined"},
      {Wrap(R"({"name":"A","bones":[],"animations":[{"name":"a","duration":100000,"frameRate":1}]})"),
       "animation \"a\": is longer than an hour"},
      {Wrap(
           R"({"name":"A","bones":[{"name":"b"}],"slots":[{"name":"s","bone":"b","displays":[{"type":"armature","name":"B"}]}]},)"
           R"({"name":"B","bones":[{"name":"b"}],"slots":[{"name":"s","bone":"b","displays":[{"type":"armature","name":"A"}]}]})"),
       "contains itself"},
      {Wrap(bone + "," + bone), "armature \"b\": \"bones\" is missing"},
  };
  for (const Case& c : cases) {
    auto result = SkeletonData::Parse(c.json);
    EXPECT_FALSE(result) << c.json;
    // Searches anywhere in the message, so a short expected text also matches behind a longer
    // path.
    EXPECT_NE(result.Error().message.find(c.expected), std::string::npos)
        << c.json << "\n  gave: " << result.Error().message;
  }
}

TEST(SkeletonDataTest, MalformedJsonGivesTheOffset) {
  auto result = SkeletonData::Parse(R"({"format": "hw-skeleton", "version": 1,, })");
  ASSERT_FALSE(result);
  // The second comma stands at offset 39. The bound is loose on purpose of the check: it tells a
  // real position from 0 or the start of the text without fixing which character the parser
  // reports.
  EXPECT_GT(result.Error().offset, 30u);
}

// A double ends near 1.8e308, so a literal such as 1e400 has no finite value. It has to fail the
// load and must not slip in as infinity.
TEST(SkeletonDataTest, ANumberBeyondADoubleIsAnError) {
  auto result = SkeletonData::Parse(skeleton_test::ReadFile("inputs/frame-rate-1e400.json"));
  ASSERT_FALSE(result);
  EXPECT_NE(result.Error().message.find("skeleton: "), std::string::npos) << result.Error().message;
}

// Ties the documentation to the parser: a change of the format that leaves the first JSON example
// behind fails here.
TEST(SkeletonDataTest, DocumentedExampleParses) {
  const std::string doc = skeleton_test::ReadFile("../../../docs/skeleton-format.md");
  const auto start = doc.find("```json");
  ASSERT_NE(start, std::string::npos);
  // The opening fence with its "json" is 7 characters long. The search starts behind it, as it
  // would otherwise find the opening fence again.
  const auto end = doc.find("```", start + 7);
  // The same 7 characters are taken off the length, which leaves just the text between the fences.
  auto result = SkeletonData::Parse(doc.substr(start + 7, end - start - 7));
  ASSERT_TRUE(result) << result.Error().message;
  EXPECT_EQ(result.Value()->ArmatureNames(), std::vector<std::string>{"Items/Flag"});
}

}  // namespace
}  // namespace platform::skeleton
