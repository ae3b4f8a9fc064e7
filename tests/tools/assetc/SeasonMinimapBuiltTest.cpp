// The minimap in each built season bundle (the shared minimap part, the season's own picture and
// the icons of its minions): every armature, bone, animation and picture the minimap asks for by
// name, read with the runtime's own reader, and the picture where the projection puts the map.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "platform/skeleton/SkeletonData.h"
#include "tests/tools/assetc/Paths.h"
#include "tools/assetc/Files.h"

namespace tools::assetc {
namespace {

using platform::skeleton::ArmatureData;
using platform::skeleton::DisplayData;
using platform::skeleton::SkeletonData;

struct Season {
  std::string folder;
  std::vector<std::string> minions;  // the kinds its waves send
};

const std::vector<Season> SEASONS = {
    {"spring", {"Blob", "BigFoot", "Rabbit", "Snail"}},
    {"summer", {"Turtle", "Chimp", "Bug", "Fox", "Plant"}},
    {"fall", {"Pig", "Pumpkin", "Goblin", "Dragon"}},
    {"winter", {"Snowman", "Snowbear", "Penguin", "Yeti"}},
};

std::shared_ptr<const ArmatureData> ChildOf(const SkeletonData& data, const ArmatureData& armature,
                                            const std::string& bone) {
  for (const auto& slot : armature.slots)
    if (slot.bone == bone)
      for (const auto& display : slot.displays)
        if (display.type == DisplayData::Type::Armature) return data.Armature(display.name);
  return nullptr;
}

TEST(SeasonMinimapBuiltTest, EverySeasonCarriesTheMinimapArmaturesAndIcons) {
  for (const Season& season : SEASONS) {
    SCOPED_TRACE(season.folder);
    const auto dir = test::AssetsDir() / "maps/map1" / season.folder;
    auto parsed = SkeletonData::Parse(ReadText(dir / "skeleton.json"));
    ASSERT_TRUE(parsed) << parsed.Error().message;
    const SkeletonData& data = *parsed.Value();

    auto minimap = data.Armature("Minimap/Minimap");
    ASSERT_TRUE(minimap);
    EXPECT_GE(minimap->BoneIndex("Minimap"), 0);
    auto pin = data.Armature("Minimap/MinimapPin");
    ASSERT_TRUE(pin);
    EXPECT_FALSE(pin->defaultAnimation.empty()) << "a pin plays its default animation when it is made";
    auto inner = ChildOf(data, *pin, "Inner");
    ASSERT_TRUE(inner);
    ASSERT_TRUE(inner->Animation("Pin"));
    EXPECT_GT(inner->Animation("Pin")->totalTime, 0) << "the fill is set by a share of the total time";
    auto beacon = data.Armature("Minimap/MinimapBeacon");
    ASSERT_TRUE(beacon);
    ASSERT_TRUE(beacon->Animation("beacon"));
    EXPECT_GT(beacon->Animation("beacon")->totalTime, 0) << "the beacon lives as long as its animation";

    std::vector<std::string> icons = {"Player1", "Player2"};
    icons.insert(icons.end(), season.minions.begin(), season.minions.end());
    for (const std::string resolution : {"low", "high"}) {
      const auto atlas = nlohmann::json::parse(ReadText(dir / resolution / "texture.json"));
      std::set<std::string> regions;
      for (const auto& frame : atlas.at("frames")) regions.insert(frame.at("filename").get<std::string>());
      EXPECT_TRUE(regions.count("Minimap/Map")) << resolution;
      for (const std::string& icon : icons)
        EXPECT_TRUE(regions.count("Minimap/Icons/" + icon)) << resolution << ": " << icon;
    }
  }
}

// The projection puts the map's top corner at (5 + width / 2, 5) of the panel: the picture, the
// panel's only display, has its own corner 5 units in.
TEST(SeasonMinimapBuiltTest, PictureLiesWhereTheProjectionPutsTheMap) {
  for (const Season& season : SEASONS) {
    SCOPED_TRACE(season.folder);
    auto parsed = SkeletonData::Parse(ReadText(test::AssetsDir() / "maps/map1" / season.folder / "skeleton.json"));
    ASSERT_TRUE(parsed) << parsed.Error().message;
    auto minimap = parsed.Value()->Armature("Minimap/Minimap");
    ASSERT_TRUE(minimap);
    ASSERT_EQ(minimap->slots.size(), 1u) << "the panel's width is the picture's";
    const auto& bone = minimap->bones[minimap->BoneIndex("Minimap")];
    EXPECT_DOUBLE_EQ(bone.transform.x, 5);
    EXPECT_DOUBLE_EQ(bone.transform.y, 5);
    const auto& display = minimap->slots[0].displays.at(0);
    EXPECT_EQ(display.name, "Minimap/Map");
    EXPECT_DOUBLE_EQ(display.pivotX, 0);
    EXPECT_DOUBLE_EQ(display.pivotY, 0);
  }
}

}  // namespace
}  // namespace tools::assetc
