// Animations put together from parts and baked to a key per frame, checked through the
// skeleton runtime's reader and sampler: the compiled file must load, and a baked animation
// sampled without tweening must give the pose the tweened original gives.
#include <gtest/gtest.h>

#include "platform/skeleton/Pose.h"
#include "platform/skeleton/SkeletonData.h"
#include "tools/assetc/AnimationParts.h"
#include "tools/assetc/Files.h"
#include "tools/assetc/SkeletonCompiler.h"

namespace tools::assetc {
namespace {

using nlohmann::json;

// Gives every region name a size of 10 by 10, so descriptions compile with no SVG on disk and a
// picture name is refused only by the rules on bones and slots.
const RegionSize SQUARE = [](const std::string&) { return SvgSize{10, 10}; };

// A figure with an arm and a head that shows one of two pictures.
json Figure(json animations, json parts = json::object()) {
  // The order inside the lists matters to the tests: "arm" is bone 0, which one test edits by
  // number, and the head's pictures count from 0, so "f/front" is display index 0 and "f/back" is
  // 1.
  return {{"armatures",
           {{{"name", "Figure"},
             {"bones",
              {{{"name", "arm"}, {"image", "f/arm"}},
               {{"name", "head"}, {"images", {"f/front", "f/back"}}, {"pivot", {5, 8}}, {"color", "#c0c0c0"}}}},
             {"parts", parts},
             {"animations", animations}}}}};
}

// Sends the description through the whole path: compiled, written out as JSON text, then read by
// the runtime's parser. A text the reader refuses marks the test failed and gives null, so callers
// assert the result before they use it.
std::shared_ptr<const platform::skeleton::ArmatureData> Load(const json& description) {
  auto loaded = platform::skeleton::SkeletonData::Parse(CompileSkeleton(description, SQUARE).dump());
  EXPECT_TRUE(loaded) << loaded.Error().message;
  return loaded ? loaded.Value()->Armature("Figure") : nullptr;
}

TEST(AnimationPartsTest, PartsMergeFrameByFrameAndTheAnimationsOwnKeysWin) {
  // The three parts overlap on purpose: "back" and "fall" both key the head, at frames 0 and 4,
  // while "swing" and "fall" both bring an event.
  const json parts = {
      {"back", {{"slots", {{{"slot", "head"}, {"frames", {{{"frame", 0}, {"displayIndex", "f/back"}}}}}}}}},
      {"swing",
       {{"bones", {{{"bone", "arm"}, {"frames", {{{"frame", 0}}, {{"frame", 6}, {"rotation", 90}}, {{"frame", 12}}}}}}},
        {"events", {{{"frame", 6}, {"name", "hit"}}}}}},
      {"fall",
       {{"slots", {{{"slot", "head"}, {"frames", {{{"frame", 4}, {"displayIndex", "f/front"}, {"alpha", 0.5}}}}}}},
        {"events", {{{"frame", 2}, {"name", "trip"}}}}}}};
  // BackFall keys the arm itself at frame 6 with 45 degrees, the very frame where "swing" says 90,
  // so the merge has to choose between them.
  const json animations = {{{"name", "BackSwing"}, {"duration", 12}, {"use", {"back", "swing"}}},
                           {{"name", "BackFall"},
                            {"duration", 12},
                            {"use", {"back", "swing", "fall"}},
                            {"bones", {{{"bone", "arm"}, {"frames", {{{"frame", 6}, {"rotation", 45}}}}}}}}};
  const auto figure = Load(Figure(animations, parts));
  ASSERT_TRUE(figure);
  const int head = figure->SlotIndex("head"), arm = figure->BoneIndex("arm");
  platform::skeleton::Pose pose;

  const auto swing = figure->Animation("BackSwing");
  // The key of "back" names its picture, and the compiled key holds its place in the head's list:
  // "f/back" is the second, so 1.
  pose.Sample(*figure, *swing, 0, true);
  EXPECT_EQ(pose.slots[head].displayIndex, 1);
  // Sample takes seconds, and at 24 frames a second frame 6 is 0.25 s. The time falls exactly on a
  // key, so the expected angle needs no easing worked out; degrees in the description are radians
  // in the pose.
  pose.Sample(*figure, *swing, 6 / 24.0, true);
  EXPECT_DOUBLE_EQ(pose.bones[arm].rotation, 90 * M_PI / 180);
  ASSERT_EQ(swing->events.size(), 1u);

  const auto fall = figure->Animation("BackFall");
  ASSERT_EQ(fall->slots.size(), 1u);  // the two parts' head timelines became one
  // Frame 5 lies past the last head key, and with tweening off the key at frame 4 holds: "f/front"
  // and half alpha from "fall" have taken over from the "f/back" that "back" set at frame 0.
  pose.Sample(*figure, *fall, 5 / 24.0, false);
  EXPECT_EQ(pose.slots[head].displayIndex, 0);
  EXPECT_DOUBLE_EQ(pose.slots[head].alpha, 0.5);
  // 45 and not 90: the animation's own key replaces the part's key of the same frame.
  pose.Sample(*figure, *fall, 6 / 24.0, false);
  EXPECT_DOUBLE_EQ(pose.bones[arm].rotation, 45 * M_PI / 180);
  // "swing" is used before "fall", yet its "hit" at frame 6 must come after "trip" at frame 2.
  ASSERT_EQ(fall->events.size(), 2u);
  EXPECT_EQ(fall->events[0].name, "trip");  // events in time order whatever part gave them
  EXPECT_EQ(fall->events[1].name, "hit");
}

TEST(AnimationPartsTest, ABakedAnimationHeldKeyByKeyMatchesTheTweenedOne) {
  // Each stretch between keys eases in a different way, and the keys are unevenly spaced. The
  // "none" at frame 9 holds that key until frame 11, so the baked keys must repeat a held pose as
  // well as follow curves.
  const json frames = {{{"frame", 0}, {"tween", "easeIn"}},
                       {{"frame", 5}, {"x", 10}, {"scaleY", 1.5}, {"tween", "easeInOut"}},
                       {{"frame", 9}, {"rotation", -30}, {"tween", "none"}},
                       {{"frame", 11}, {"y", -4}, {"tween", "easeOut"}},
                       {{"frame", 12}}};
  const json animations = {
      {{"name", "Eased"}, {"duration", 12}, {"bones", {{{"bone", "arm"}, {"frames", frames}}}}},
      {{"name", "Baked"}, {"duration", 12}, {"bake", true}, {"bones", {{{"bone", "arm"}, {"frames", frames}}}}}};
  const auto figure = Load(Figure(animations));
  ASSERT_TRUE(figure);
  const auto baked = figure->Animation("Baked");
  // Both ends count: frames 0 to 12 make 13 keys for a duration of 12.
  ASSERT_EQ(baked->bones.at(0).frames.size(), 13u);
  const int arm = figure->BoneIndex("arm");
  platform::skeleton::Pose eased, held;
  for (int frame = 0; frame <= 12; ++frame) {
    SCOPED_TRACE(frame);
    // The two flags differ on purpose. The original is tweened between its five keys, while the
    // baked one only holds the key it is on, so a frame without a right key of its own shows up
    // here.
    eased.Sample(*figure, *figure->Animation("Eased"), frame / 24.0, true);
    held.Sample(*figure, *baked, frame / 24.0, false);
    EXPECT_NEAR(held.bones[arm].x, eased.bones[arm].x, 1e-3);
    EXPECT_NEAR(held.bones[arm].y, eased.bones[arm].y, 1e-3);
    // Rotation is in radians, hence the tighter bound: 1e-4 is about 0.006 degrees.
    EXPECT_NEAR(held.bones[arm].rotation, eased.bones[arm].rotation, 1e-4);
    EXPECT_NEAR(held.bones[arm].scaleY, eased.bones[arm].scaleY, 1e-3);
  }
}

TEST(AnimationPartsTest, BonesWithSeveralPicturesATintAPointPivotAndADrawOrder) {
  const json animations = {{{"name", "Still"}, {"duration", 1}}};
  json description = Figure(animations);
  // A display of -1 starts the cape with no picture shown, although it has two to choose from.
  description["armatures"][0]["bones"].push_back({{"name", "cape"}, {"images", {"f/a", "f/b"}}, {"display", -1}});
  const auto figure = Load(description);
  ASSERT_TRUE(figure);
  const auto& head = figure->slots[figure->SlotIndex("head")];
  ASSERT_EQ(head.displays.size(), 2u);
  EXPECT_EQ(head.displays[1].name, "f/back");
  // The pivot is given once, on the bone, and must reach each of its pictures; the second one is
  // checked because the first alone would not prove that.
  EXPECT_EQ(head.displays[1].pivotX, 5);
  EXPECT_EQ(head.displays[1].pivotY, 8);
  EXPECT_EQ(head.color, 0xC0C0C0u);
  EXPECT_EQ(figure->slots[figure->SlotIndex("cape")].displayIndex, -1);

  description["armatures"][0]["drawOrder"] = {"cape", "arm", "head"};  // the cape hangs behind
  // The same description now carries a draw order, and the slots follow it: the cape, added last,
  // becomes slot 0.
  const auto ordered = Load(description);
  ASSERT_TRUE(ordered);
  EXPECT_EQ(ordered->slots[0].name, "cape");
  EXPECT_EQ(ordered->slots[2].name, "head");
  // A draw order has to name every bone exactly once. These leave out the head, name the arm twice
  // in the head's place, and name a bone that does not exist.
  for (const json& wrong : {json{"cape", "arm"}, json{"cape", "arm", "arm"}, json{"cape", "arm", "hat"}}) {
    description["armatures"][0]["drawOrder"] = wrong;
    EXPECT_THROW(CompileSkeleton(description, SQUARE), AssetError) << wrong;
  }
}

TEST(AnimationPartsTest, WrongPartsPicturesAndCurvesAreErrors) {
  const json swing = {{"bone", "arm"}, {"frames", {{{"frame", 0}, {"curve", {0.2, 0, 0.8, 1}}}, {{"frame", 4}}}}};
  // In order: a part that is not defined, a picture the head does not have, a picture that the
  // head has but the arm does not, a curve on a key of a baked animation, and a pivot word with no
  // meaning.
  const std::vector<json> bad = {
      Figure({{{"name", "A"}, {"duration", 4}, {"use", {"nope"}}}}),
      Figure({{{"name", "A"},
               {"duration", 4},
               {"slots", {{{"slot", "head"}, {"frames", {{{"frame", 0}, {"displayIndex", "f/side"}}}}}}}}}),
      Figure({{{"name", "A"},
               {"duration", 4},
               {"slots", {{{"slot", "arm"}, {"frames", {{{"frame", 0}, {"displayIndex", "f/front"}}}}}}}}}),
      Figure({{{"name", "A"}, {"duration", 4}, {"bake", true}, {"bones", {swing}}}}),
      [] {
        // The pivot sits on a bone, which Figure takes no argument for, so the finished
        // description is edited; bone 0 is the arm.
        json d = Figure(json::array());
        d["armatures"][0]["bones"][0]["pivot"] = "middle";
        return d;
      }(),
  };
  for (const json& d : bad) EXPECT_THROW(CompileSkeleton(d, SQUARE), AssetError) << d.dump();
}

}  // namespace
}  // namespace tools::assetc
