// The minimap parts as each season bundle takes them in (the shared pins, beacon and icons plus
// the season's own map picture): they compile into skeleton data the runtime reads, with every
// armature, bone, animation and picture the minimap asks for by name.
#include <gtest/gtest.h>

#include "platform/skeleton/SkeletonData.h"
#include "tests/tools/assetc/Paths.h"
#include "tools/assetc/Files.h"
#include "tools/assetc/SkeletonCompiler.h"
#include "tools/assetc/SvgRasterizer.h"

namespace tools::assetc {
namespace {

namespace fs = std::filesystem;
using platform::skeleton::ArmatureData;
using platform::skeleton::DisplayData;
using platform::skeleton::SkeletonData;

const std::vector<std::string> SEASONS = {"spring", "summer", "fall", "winter"};
const std::vector<std::string> MINIONS = {"Blob",   "BigFoot", "Rabbit",   "Snail",   "Turtle",  "Chimp",
                                          "Bug",    "Fox",     "Plant",    "Pig",     "Pumpkin", "Goblin",
                                          "Dragon", "Snowman", "Snowbear", "Penguin", "Yeti"};

// The parts of one season merged as the bundle merges them, compiled and read back.
std::shared_ptr<SkeletonData> SeasonSkeleton(const std::string& season) {
  const std::vector<fs::path> parts = {test::SourceDir() / "parts/minimap-common",
                                       test::SourceDir() / ("parts/minimap-" + season)};
  nlohmann::json merged = {{"frameRate", 24}, {"armatures", nlohmann::json::array()}};
  for (const fs::path& part : parts) {
    const auto description = nlohmann::json::parse(ReadText(part / "armatures.json"));
    for (const auto& armature : description.at("armatures")) merged["armatures"].push_back(armature);
  }
  const auto measure = [&parts](const std::string& region) -> std::pair<double, double> {
    for (const fs::path& part : parts) {
      const fs::path svg = part / "art" / (region + ".svg");
      if (fs::exists(svg)) {
        const SvgSize size = MeasureSvg(svg);
        return {size.width, size.height};
      }
    }
    throw AssetError("no art for " + region);
  };
  auto parsed = SkeletonData::Parse(CompileSkeleton(merged, measure).dump());
  EXPECT_TRUE(parsed) << season << ": " << parsed.error;
  return parsed.value;
}

std::shared_ptr<const ArmatureData> ChildOf(const SkeletonData& data, const ArmatureData& armature,
                                            const std::string& bone) {
  for (const auto& slot : armature.slots)
    if (slot.bone == bone)
      for (const auto& display : slot.displays)
        if (display.type == DisplayData::Type::Armature) return data.Armature(display.name);
  return nullptr;
}

TEST(MinimapPartsTest, EverySeasonHasTheMinimapArmaturesAndIcons) {
  for (const std::string& season : SEASONS) {
    SCOPED_TRACE(season);
    auto data = SeasonSkeleton(season);
    ASSERT_TRUE(data);
    auto minimap = data->Armature("Minimap/Minimap");
    ASSERT_TRUE(minimap);
    EXPECT_GE(minimap->BoneIndex("Minimap"), 0);

    auto pin = data->Armature("Minimap/MinimapPin");
    ASSERT_TRUE(pin);
    EXPECT_FALSE(pin->defaultAnimation.empty()) << "a pin plays its default animation when it is made";
    auto inner = ChildOf(*data, *pin, "Inner");
    ASSERT_TRUE(inner);
    ASSERT_TRUE(inner->Animation("Pin"));
    EXPECT_GT(inner->Animation("Pin")->totalTime, 0);

    auto beacon = data->Armature("Minimap/MinimapBeacon");
    ASSERT_TRUE(beacon);
    ASSERT_TRUE(beacon->Animation("beacon"));
    EXPECT_GT(beacon->Animation("beacon")->totalTime, 0) << "the beacon lives as long as its animation";

    std::vector<std::string> icons = {"Player1", "Player2"};
    icons.insert(icons.end(), MINIONS.begin(), MINIONS.end());
    for (const std::string& icon : icons) {
      const bool drawn =
          fs::exists(test::SourceDir() / "parts/minimap-common/art/Minimap/Icons" / (icon + ".svg")) ||
          fs::exists(test::SourceDir() / ("parts/minimap-" + season) / "art/Minimap/Icons" / (icon + ".svg"));
      EXPECT_TRUE(drawn) << "Minimap/Icons/" << icon;
    }
  }
}

// The projection puts the map's top corner at (5 + width / 2, 5) and its left and right corners
// at 5 and 5 + width: the picture's own corner lies 5 units in and the picture is the panel.
TEST(MinimapPartsTest, PictureLiesWhereTheProjectionPutsTheMap) {
  for (const std::string& season : SEASONS) {
    SCOPED_TRACE(season);
    auto data = SeasonSkeleton(season);
    ASSERT_TRUE(data);
    auto minimap = data->Armature("Minimap/Minimap");
    ASSERT_TRUE(minimap);
    ASSERT_EQ(minimap->slots.size(), 1u) << "the panel's width is the picture's";
    const auto& bone = minimap->bones[minimap->BoneIndex("Minimap")];
    EXPECT_DOUBLE_EQ(bone.transform.x, 5);
    EXPECT_DOUBLE_EQ(bone.transform.y, 5);
    const auto& display = minimap->slots[0].displays.at(0);
    EXPECT_DOUBLE_EQ(display.pivotX, 0);
    EXPECT_DOUBLE_EQ(display.pivotY, 0);
  }
}

}  // namespace
}  // namespace tools::assetc
