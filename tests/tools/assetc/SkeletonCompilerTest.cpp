// The armature description compiler: the built global skeleton loads in the skeleton runtime,
// names only regions the atlas has, and carries the armatures and bones the interface code
// reaches by name; templates and errors on small descriptions.
#include <gtest/gtest.h>

#include <set>

#include "platform/skeleton/SkeletonData.h"
#include "tests/tools/assetc/Paths.h"
#include "tools/assetc/Files.h"
#include "tools/assetc/SkeletonCompiler.h"

namespace tools::assetc {
namespace {

using nlohmann::json;

// Checks the compiler from two sides: the global skeleton already in the built tree is parsed and
// searched for names, and small descriptions are compiled in memory with CompileSkeleton(). The
// compiled JSON is either inspected directly or passed through SkeletonData::Parse(), which shows
// that the runtime accepts it. Picture sizes for the small descriptions come from callbacks, so
// those tests need no drawings, while the global ones need a finished build.
std::shared_ptr<platform::skeleton::SkeletonData> BuiltGlobal() {
  auto loaded = platform::skeleton::SkeletonData::Parse(ReadText(test::AssetsDir() / "global" / "skeleton.json"));
  EXPECT_TRUE(loaded) << loaded.Error().message;
  return loaded.Value();
}

// A display refers either to a picture or to another armature, and each kind is looked up in its
// own set: image names among the "filename" entries of the low-resolution atlas, the others among
// the armatures of this same skeleton. A missing name is an EXPECT failure, so one run lists all
// the dangling references.
TEST(SkeletonCompilerTest, GlobalSkeletonLoadsAndUsesOnlyAtlasRegions) {
  const auto data = BuiltGlobal();
  ASSERT_TRUE(data);
  std::set<std::string> regions;
  const json atlas = json::parse(ReadText(test::AssetsDir() / "global" / "low" / "texture.json"));
  for (const auto& f : atlas.at("frames")) {
    regions.insert(f.at("filename").get<std::string>());
  }
  const auto names = data->ArmatureNames();
  const std::set<std::string> armatures(names.begin(), names.end());
  for (const auto& name : names) {
    for (const auto& slot : data->Armature(name)->slots) {
      for (const auto& d : slot.displays) {
        const bool known = d.type == platform::skeleton::DisplayData::Type::Image ? regions.count(d.name) > 0
                                                                                  : armatures.count(d.name) > 0;
        EXPECT_TRUE(known) << name << "/" << slot.name << " shows " << d.name;
      }
    }
  }
}

// The table is a contract by name: renaming a bone in the description breaks this test even though
// the skeleton still loads. An index below 0 means that the armature has no such bone.
TEST(SkeletonCompilerTest, GlobalArmaturesHaveTheBonesTheInterfaceUses) {
  const auto data = BuiltGlobal();
  ASSERT_TRUE(data);
  const std::vector<std::pair<std::string, std::vector<std::string>>> contract = {
      {"Panels/InfoPanel", {"Back", "Close", "PanelInnerPlaceHolder", "InnerBack"}},
      {"Panels/UpgradePanel", {"Back", "Close", "PanelInnerPlaceHolder", "TitlePlaceHolder", "Star"}},
      {"Panels/WoodPanel", {"Back", "TitlePlaceHolder", "Close"}},
      {"OptionsPanel", {"Back"}},
      {"MessageBox", {"Text", "Icon", "LeftButton", "RightButton", "Back"}},
      {"Buttons/GreenButton", {"Back", "Text", "TextNoResize"}},
      {"Buttons/GreenButtonWide", {"Back", "Text"}},
      {"Buttons/GreenButtonWideWide", {"Back", "Text"}},
      {"Buttons/ImageGreenButton", {"Text", "Image"}},
      {"Buttons/DiamondButton", {"Price"}},
      {"Buttons/UpgradeButton", {"Text", "Price", "Back", "BackRed"}},
      {"Buttons/FinishNowTimeButton", {"Text", "Price"}},
      {"Buttons/OnOffButton", {"Text", "BackOn", "BackOff"}},
      {"Buttons/CloseButton", {"Back"}},
      {"Buttons/CheckBox", {"Checked", "Unchecked", "Border", "Back"}},
      {"UpgradingWidget/UpgradingWidget", {"Text", "Title", "Progress"}},
      {"FriendList/FriendListRow",
       {"PlayerName", "PlayerLvl", "Currency", "LastSeen", "InviteBtn", "Image", "StarOn", "StarOff", "SendMessage"}},
      {"Avatar", {"DefaultAvatar", "Flag"}},
      {"Misc/Star", {"Text"}},
      {"Widgets/LevelDisplay", {"Text", "IconLvl", "IconLocked"}},
      {"Widgets/Attribute", {"Icon", "Title", "CurrentPoints", "NewPoints"}},
      {"Widgets/TrapSlot", {"BackIcon", "IconLocked", "IconUnlocked", "Glow", "UpgradingText"}},
      {"Widgets/MailInbox", {"Indicator", "Mail"}},
      {"Widgets/Mail", {"Letter", "LetterMask"}},
      {"Widgets/MailIndicator", {"Text"}},
      {"Widgets/Currency", {"GoldIcon", "GoldText", "GoldOver", "GemIcon", "GemText", "GemOver"}},
  };
  // A missing armature ends the test, because its bones could not be asked for; missing bones are
  // all reported.
  for (const auto& [armature, bones] : contract) {
    const auto a = data->Armature(armature);
    ASSERT_TRUE(a) << armature;
    for (const auto& bone : bones) EXPECT_GE(a->BoneIndex(bone), 0) << armature << " lacks " << bone;
  }
  const std::vector<std::pair<std::string, std::string>> animations = {
      {"Misc/Star", "Star"},       {"Widgets/Mail", "Mail"},         {"Widgets/Mail", "NoMail"},
      {"Widgets/Letter", "start"}, {"Buttons/GreenButton", "press"}, {"Panels/InfoPanel", "open"}};
  for (const auto& [armature, animation] : animations)
    EXPECT_TRUE(data->Armature(armature)->Animation(animation)) << armature << " " << animation;
}

// Gives each picture the same size whatever its name, which makes derived pivots easy to work out
// by hand.
const RegionSize TEN_BY_TWENTY = [](const std::string&) { return SvgSize{10, 20}; };

// Runs the templates through the compiler in one armature and loads the result. A motion without
// "as" is named after its template, which is why "death" can be looked up below.
TEST(SkeletonCompilerTest, TemplatesExpandIntoValidAnimations) {
  json desc = {
      {"armatures",
       json::array(
           {{{"name", "Unit"},
             {"bones", json::array({{{"name", "body"}, {"image", "u/body"}, {"y", -10}},
                                    {{"name", "hat"}, {"parent", "body"}, {"image", "u/hat"}, {"pivot", "bottom"}}})},
             {"motions", json::array()}}})}};
  // The five walks move the same bone, so each needs a name of its own: motions that share a name
  // go into one animation, and two of them on one bone are an error.
  for (const char* facing : {"N", "NE", "E", "SE", "S"}) {
    desc["armatures"][0]["motions"].push_back(
        {{"template", "walk"}, {"facing", facing}, {"as", std::string("walk_") + facing}, {"bone", "body"}});
  }
  for (const char* t : {"attack", "hit", "death", "idle", "press", "open", "pulse", "spin", "blink"}) {
    desc["armatures"][0]["motions"].push_back({{"template", t}, {"bone", "body"}});
  }
  const auto out = CompileSkeleton(desc, TEN_BY_TWENTY);
  auto loaded = platform::skeleton::SkeletonData::Parse(out.dump());
  ASSERT_TRUE(loaded) << loaded.Error().message;
  const auto unit = loaded.Value()->Armature("Unit");
  ASSERT_TRUE(unit);
  // Five walks and nine other templates make 14.
  EXPECT_EQ(unit->animations.size(), 14u);
  // 0 play times means that the walk loops without end; the death below runs once.
  EXPECT_EQ(unit->Animation("walk_SE")->playTimes, 0);
  EXPECT_EQ(unit->Animation("death")->playTimes, 1);
  EXPECT_EQ(unit->bones[unit->BoneIndex("hat")].parent, "body");
  // The body names no parent, so the compiler hangs it under "root".
  EXPECT_EQ(unit->bones[unit->BoneIndex("body")].parent, "root");
  const auto& hat = unit->slots[unit->SlotIndex("hat")].displays.at(0);
  // The "bottom" pivot is the middle of the lower edge: 10 / 2 = 5 across and the full 20 down.
  EXPECT_EQ(hat.pivotX, 5);
  EXPECT_EQ(hat.pivotY, 20);
  // Animations keep the order of the motions: indices 0 to 4 are the walks, so 5 is "attack".
  EXPECT_EQ(out["armatures"][0]["animations"][5]["events"][0]["name"], "hit");
}

// One mistake in each description: a parent that is not a bone, two armatures of one name, an
// unknown template and an unknown facing. A failure prints the description that was accepted.
TEST(SkeletonCompilerTest, BadDescriptionsAreErrors) {
  const json unknownParent = {{"armatures", {{{"name", "A"}, {"bones", {{{"name", "b"}, {"parent", "nope"}}}}}}}};
  const json twice = {
      {"armatures", {{{"name", "A"}, {"bones", json::array()}}, {{"name", "A"}, {"bones", json::array()}}}}};
  const json badTemplate = {
      {"armatures", {{{"name", "A"}, {"bones", json::array()}, {"motions", {{{"template", "dance"}}}}}}}};
  const json badFacing = {
      {"armatures",
       {{{"name", "A"}, {"bones", json::array()}, {"motions", {{{"template", "walk"}, {"facing", "WSW"}}}}}}}};
  for (const json& d : {unknownParent, twice, badTemplate, badFacing})
    EXPECT_THROW(CompileSkeleton(d, TEN_BY_TWENTY), AssetError) << d;
}

// A unit: a figure with a front and a back picture and a face, a shadow, and motions per facing.
json UnitDescription() {
  // The tests below count on the order here. With "root" at index 0 the bones are Shadow 1, Figure
  // 2, Body 3, BodyBack 4 and Face 5. Figure has no picture and so no slot, which makes the slots
  // Shadow 0, Body 1, BodyBack 2 and Face 3. The walk and the swing both lack "as", so they share
  // the facing's plain name and become one animation.
  return json::parse(R"({"armatures":[{"name":"Monsters/Blob",
    "bones":[{"name":"Shadow","image":"s"},{"name":"Figure"},
             {"name":"Body","parent":"Figure","image":"body","at":[0,0]},
             {"name":"BodyBack","parent":"Figure","image":"back","at":[0,0],"hidden":true},
             {"name":"Face","parent":"Body","image":"face","at":[-4,-20]}],
    "views":{"Back":{"show":["BodyBack"],"hide":["Body","Face"]},
             "BackLeft":{"show":["BodyBack"],"hide":["Body","Face"]},
             "Left":{"move":{"Face":{"x":-8}}},"FrontLeft":{"move":{"Face":{"x":-4}}},"Front":{}},
    "motions":[{"template":"walk","perFacing":true,"hop":true,"bone":"Figure","shadow":"Shadow"},
               {"template":"swing","perFacing":true,"bone":"Face","amount":5},
               {"template":"idle","perFacing":true,"as":"Still","bone":"Figure"},
               {"template":"attack","perFacing":true,"as":"Attack","bone":"Figure"}]}]})");
}

// Regions drawn around the armature's origin: a view box from (-30, -60), 60 x 62 units.
const RegionSize AROUND_ORIGIN = [](const std::string&) { return SvgSize{60, 62, -30, -60}; };

// Five facings times three names make fifteen: the facing alone for the walk, and the facing
// followed by "Still" or "Attack". The comparison fixes the order too, motion by motion and from
// Front to Back within each.
TEST(SkeletonCompilerTest, PerFacingMotionsMakeTheFifteenUnitAnimations) {
  const auto out = CompileSkeleton(UnitDescription(), AROUND_ORIGIN);
  auto loaded = platform::skeleton::SkeletonData::Parse(out.dump());
  ASSERT_TRUE(loaded) << loaded.Error().message;
  const auto blob = loaded.Value()->Armature("Monsters/Blob");
  std::vector<std::string> names;
  for (const auto& a : blob->animations) names.push_back(a->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Front", "FrontLeft", "Left", "BackLeft", "Back", "FrontStill",
                                             "FrontLeftStill", "LeftStill", "BackLeftStill", "BackStill", "FrontAttack",
                                             "FrontLeftAttack", "LeftAttack", "BackLeftAttack", "BackAttack"}));
  // Both end frames have a key, so 13 keys cover frames 0 to 12 and 19 keys cover frames 0 to 18.
  for (const auto& a : blob->animations) {
    SCOPED_TRACE(a->name);
    // The game plays units with keyframe tweening off: a key on every frame of every timeline.
    EXPECT_EQ(a->bones.at(0).frames.size(), a->name.find("Still") != std::string::npos ? 19u : 13u);
    // The name is checked as well as the play times, so that a "Still" is not taken for a walk. It
    // enters neither branch below and has just its number of keys checked.
    const bool walk = a->playTimes == 0 && a->name.find("Still") == std::string::npos;
    std::vector<std::string> events;
    for (const auto& e : a->events) events.push_back(e.name);
    if (walk) {
      EXPECT_EQ(events, (std::vector<std::string>{"JumpStart", "JumpEnd"}));
      EXPECT_EQ(a->bones.size(), 3u);  // figure, shadow and the face's swing, merged into one walk
    } else if (a->name.find("Attack") != std::string::npos) {
      EXPECT_EQ(events, (std::vector<std::string>{"hit"}));
      EXPECT_EQ(a->playTimes, 1);
    }
  }
  // The hop: on the ground at take-off and landing, highest half-way between.
  const auto front = blob->Animation("Front");
  // This is the first bone timeline of the animation, which belongs to Figure; it is not the bone
  // with index 0, which is "root".
  const auto& figure = front->bones[0].frames;
  // Take-off at frame 3 and landing at frame 9 put the top of the hop at frame 6.
  EXPECT_EQ(front->events[0].frame, 3);
  EXPECT_EQ(front->events[1].frame, 9);
  EXPECT_EQ(figure[3].offset.y, 0);
  // The y axis points down, so a negative offset lifts the figure, here by more than 7 units.
  EXPECT_LT(figure[6].offset.y, -7);
  EXPECT_EQ(figure[9].offset.y, 0);
  EXPECT_EQ(figure[0].offset.scaleY, 1);  // at rest on the first frame
  // Walking left leans left; walking front does not lean.
  EXPECT_LT(blob->Animation("Left")->bones[0].frames[6].offset.rotation, 0);
  EXPECT_EQ(figure[6].offset.rotation, 0);
}

// A view is declared once per facing but has to reach the walk, the "Still" and the "Attack" of
// that facing. Slot visibility and the offset of the face are read back from the loaded animations
// to show that it does.
TEST(SkeletonCompilerTest, FacingViewsShowTheRightPictureInEveryAnimationOfTheFacing) {
  const auto out = CompileSkeleton(UnitDescription(), AROUND_ORIGIN);
  auto loaded = platform::skeleton::SkeletonData::Parse(out.dump());
  ASSERT_TRUE(loaded) << loaded.Error().message;
  const auto blob = loaded.Value()->Armature("Monsters/Blob");
  const int body = blob->SlotIndex("Body"), back = blob->SlotIndex("BodyBack"), face = blob->SlotIndex("Face");
  // Reads the first frame of the slot's timeline. A missing timeline is reported as a failure in
  // its own right, since the false returned here could otherwise pass for a hidden slot.
  auto visible = [&](const std::string& animation, int slot) {
    for (const auto& t : blob->Animation(animation)->slots)
      if (t.slotIndex == slot) return t.frames.at(0).visible;
    ADD_FAILURE() << animation << " has no timeline for slot " << slot;
    return false;
  };
  const struct {
    const char* animation;
    bool body, back;
  } cases[] = {{"Back", false, true},  {"BackStill", false, true}, {"BackLeftAttack", false, true},
               {"Front", true, false}, {"LeftStill", true, false}, {"FrontLeftAttack", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.animation);
    EXPECT_EQ(visible(c.animation, body), c.body);
    // The views that hide Body hide Face too, so one expected value serves both.
    EXPECT_EQ(visible(c.animation, face), c.body);
    EXPECT_EQ(visible(c.animation, back), c.back);
  }
  // "BackLeftStill" takes the view of "BackLeft", not of "Back"; "Left" moves the face on top
  // of its swing.
  const auto faceIndex = blob->BoneIndex("Face");
  // Gives the offset from the bone's rest position, not the position itself: the face rests at x =
  // -4, so an offset of -8 puts it at -12. A bone without a timeline counts as not moved.
  auto faceX = [&](const std::string& animation, std::size_t frame) {
    for (const auto& t : blob->Animation(animation)->bones)
      if (t.boneIndex == faceIndex) return t.frames.at(frame).offset.x;
    return 0.0;
  };
  EXPECT_DOUBLE_EQ(faceX("Left", 0), -8);
  // The attack moves Figure alone, so this offset comes from the view and not from a motion on the
  // face.
  EXPECT_DOUBLE_EQ(faceX("LeftAttack", 0), -8);
  EXPECT_DOUBLE_EQ(faceX("FrontLeftStill", 0), -4);
  EXPECT_DOUBLE_EQ(faceX("Front", 0), 0);
}

// "at" is a point in the drawing's own coordinates and is used twice: it places the bone relative
// to its parent, and it becomes the pivot once the corner of the view box is subtracted. Pictures
// drawn around one origin therefore fit together without further offsets.
TEST(SkeletonCompilerTest, PicturesDrawnAroundTheOriginArePlacedByTheirOwnCoordinates) {
  const auto out = CompileSkeleton(UnitDescription(), AROUND_ORIGIN);
  const auto& bones = out["armatures"][0]["bones"];
  const auto& slots = out["armatures"][0]["slots"];
  // Body at the origin: its pivot is the picture's point (0, 0), 30 and 60 units from its corner.
  EXPECT_EQ(slots[1]["displays"][0]["pivot"], (json{{"x", 30.0}, {"y", 60.0}}));
  // The face turns about its own point (-4, -20), set relative to the body at the origin.
  EXPECT_EQ(bones[5]["transform"]["x"], -4);
  EXPECT_EQ(bones[5]["transform"]["y"], -20);
  // From the corner (-30, -60) to the point (-4, -20): -4 + 30 = 26 and -20 + 60 = 40.
  EXPECT_EQ(slots[3]["displays"][0]["pivot"], (json{{"x", 26.0}, {"y", 40.0}}));
}

// The two motions share the name "Attack" but drive a bone and a slot, so they are merged into one
// animation with a timeline of each kind. Numbers between keys are interpolated and written out
// for each frame.
TEST(SkeletonCompilerTest, KeysAreEasedAndBakedToEveryFrame) {
  const json desc = json::parse(R"({"armatures":[{"name":"Traps/Spike","bones":[{"name":"Spikes","image":"s"},
      {"name":"Flash","image":"f","alpha":0}],
    "motions":[{"template":"keys","as":"Attack","bone":"Spikes","duration":4,
                "keys":[{"frame":0,"y":12,"tween":"easeOut"},{"frame":2,"y":-2},{"frame":4,"y":0}]},
               {"template":"keys","as":"Attack","slot":"Flash","duration":4,
                "keys":[{"frame":0,"alpha":0},{"frame":1,"alpha":1,"visible":true},{"frame":3,"alpha":0,"visible":false}],
                "events":[{"frame":1,"name":"hit"}]}]}]})");
  const auto out = CompileSkeleton(desc, TEN_BY_TWENTY);
  const auto& attack = out["armatures"][0]["animations"][0];
  // A duration of 4 gives frames 0 to 4, five keys in all.
  ASSERT_EQ(attack["bones"][0]["frames"].size(), 5u);
  EXPECT_EQ(attack["bones"][0]["frames"][0]["y"], 12);
  EXPECT_EQ(attack["bones"][0]["frames"][1]["y"], 1.5);  // 12 + (-14) x (1 - 0.5 x 0.5)
  // The key at frame 2 has no tween and so runs evenly: half-way from -2 to 0 is -1.
  EXPECT_EQ(attack["bones"][0]["frames"][3]["y"], -1);
  // An offset of 0 is the default and is left out of the output, so the field has to be tested for
  // absence.
  EXPECT_FALSE(attack["bones"][0]["frames"][4].contains("y"));
  const auto& flash = attack["slots"][0]["frames"];
  // Half-way between alpha 1 at frame 1 and alpha 0 at frame 3.
  EXPECT_EQ(flash[2]["alpha"], 0.5);
  // Visibility is not blended: it holds from the key that sets it until the next one, so frame 2
  // still has the value of frame 1 and frame 4 that of frame 3.
  EXPECT_EQ(flash[2]["visible"], true);
  EXPECT_EQ(flash[4]["visible"], false);
  // No key has set visibility by frame 0, so nothing is written for it.
  EXPECT_FALSE(flash[0].contains("visible"));
  EXPECT_EQ(attack["events"][0]["name"], "hit");
  EXPECT_TRUE(platform::skeleton::SkeletonData::Parse(out.dump()));
}

TEST(SkeletonCompilerTest, BadUnitDescriptionsAreErrors) {
  // Replaces one whole entry in a fresh copy of the unit, so each case differs from a description
  // that compiles in that entry alone.
  auto with = [](const char* key, const json& value) {
    json d = UnitDescription();
    d["armatures"][0][key] = value;
    return d;
  };
  // Motions of one name can be merged only if they drive different bones; both of these drive
  // Face.
  const json twoOnOneBone = with("motions", json::parse(R"([{"template":"swing","as":"Wave","bone":"Face"},
      {"template":"bob","as":"Wave","bone":"Face"}])"));
  // A view's "show" and "hide" name slots while its "move" names bones, so the unknown name is
  // tried in both places.
  const json unknownViewSlot = with("views", json::parse(R"({"Back":{"hide":["Tail"]}})"));
  const json unknownViewBone = with("views", json::parse(R"({"Back":{"move":{"Tail":{"x":1}}}})"));
  // A walk depends on its direction and needs either "facing" or "perFacing".
  const json walkWithoutFacing = with("motions", json::parse(R"([{"template":"walk","bone":"Figure"}])"));
  const json keysWithoutKeys = with("motions", json::parse(R"([{"template":"keys","bone":"Figure"}])"));
  // "Floor" is not a bone of the unit; its shadow is called "Shadow".
  const json unknownShadow = with("motions", json::parse(R"([{"template":"walk","facing":"S","shadow":"Floor"}])"));
  for (const json& d :
       {twoOnOneBone, unknownViewSlot, unknownViewBone, walkWithoutFacing, keysWithoutKeys, unknownShadow})
    EXPECT_THROW(CompileSkeleton(d, AROUND_ORIGIN), AssetError) << d;
}

}  // namespace
}  // namespace tools::assetc
