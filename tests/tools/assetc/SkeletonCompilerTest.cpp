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

std::shared_ptr<platform::skeleton::SkeletonData> BuiltGlobal() {
  auto loaded = platform::skeleton::SkeletonData::Parse(ReadText(test::AssetsDir() / "global" / "skeleton.json"));
  EXPECT_TRUE(loaded) << loaded.error;
  return loaded.value;
}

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

const RegionSize TEN_BY_TWENTY = [](const std::string&) { return std::pair<double, double>{10, 20}; };

TEST(SkeletonCompilerTest, TemplatesExpandIntoValidAnimations) {
  json desc = {
      {"armatures",
       json::array(
           {{{"name", "Unit"},
             {"bones", json::array({{{"name", "body"}, {"image", "u/body"}, {"y", -10}},
                                    {{"name", "hat"}, {"parent", "body"}, {"image", "u/hat"}, {"pivot", "bottom"}}})},
             {"motions", json::array()}}})}};
  for (const char* facing : {"N", "NE", "E", "SE", "S"}) {
    desc["armatures"][0]["motions"].push_back(
        {{"template", "walk"}, {"facing", facing}, {"as", std::string("walk_") + facing}, {"bone", "body"}});
  }
  for (const char* t : {"attack", "hit", "death", "idle", "press", "open", "pulse", "spin", "blink"}) {
    desc["armatures"][0]["motions"].push_back({{"template", t}, {"bone", "body"}});
  }
  const auto out = CompileSkeleton(desc, TEN_BY_TWENTY);
  auto loaded = platform::skeleton::SkeletonData::Parse(out.dump());
  ASSERT_TRUE(loaded) << loaded.error;
  const auto unit = loaded.value->Armature("Unit");
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->animations.size(), 14u);
  EXPECT_EQ(unit->Animation("walk_SE")->playTimes, 0);
  EXPECT_EQ(unit->Animation("death")->playTimes, 1);
  EXPECT_EQ(unit->bones[unit->BoneIndex("hat")].parent, "body");
  EXPECT_EQ(unit->bones[unit->BoneIndex("body")].parent, "root");
  const auto& hat = unit->slots[unit->SlotIndex("hat")].displays.at(0);
  EXPECT_EQ(hat.pivotX, 5);
  EXPECT_EQ(hat.pivotY, 20);
  EXPECT_EQ(out["armatures"][0]["animations"][5]["events"][0]["name"], "hit");
}

TEST(SkeletonCompilerTest, BadDescriptionsAreErrors) {
  const json unknownParent = {{"armatures", {{{"name", "A"}, {"bones", {{{"name", "b"}, {"parent", "nope"}}}}}}}};
  const json twice = {
      {"armatures", {{{"name", "A"}, {"bones", json::array()}}, {{"name", "A"}, {"bones", json::array()}}}}};
  const json badTemplate = {
      {"armatures", {{{"name", "A"}, {"bones", json::array()}, {"motions", {{{"template", "dance"}}}}}}}};
  const json badFacing = {
      {"armatures",
       {{{"name", "A"}, {"bones", json::array()}, {"motions", {{{"template", "walk"}, {"facing", "W"}}}}}}}};
  for (const json& d : {unknownParent, twice, badTemplate, badFacing})
    EXPECT_THROW(CompileSkeleton(d, TEN_BY_TWENTY), AssetError) << d;
}

}  // namespace
}  // namespace tools::assetc
