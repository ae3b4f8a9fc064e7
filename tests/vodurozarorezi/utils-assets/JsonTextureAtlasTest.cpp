// Regions read from the two JSON layouts, scaled by the texture's scale, with trimmed frames,
// rotation flags, text numbers and the entries that are dropped.
#include <gtest/gtest.h>

#include "platform/codec/Json.h"
#include "vodurozarorezi/utils/JsonTextureAtlas.h"

namespace vodurozarorezi::utils {
namespace {

using platform::display::Rectangle;
using platform::display::Texture;
using Json = nlohmann::json;

// The description as the loader hands it out.
platform::codec::JsonValue View(const Json& description) {
  // Goes through text, so the atlas reads values produced by the real parser. Value() requires
  // that the parse succeeded, which holds for dumped JSON.
  return platform::codec::JsonValue::Parse(description.dump()).Value();
}

// Takes descriptions built here, and exposes the second parse of one.
class TestAtlas : public JsonTextureAtlas {
 public:
  // A null description leaves the atlas empty, for tests that parse later by hand.
  TestAtlas(std::shared_ptr<Texture> page, const Json* description) : JsonTextureAtlas(std::move(page)) {
    if (description != nullptr) ParseAtlasJson(*description);
  }
  // Hides the base method of the same name and converts the argument. Regions from an earlier
  // parse stay, so a second call adds to them.
  void ParseAtlasJson(const Json& description) { JsonTextureAtlas::ParseAtlasJson(View(description)); }
};

// The page size matters: regions that do not fit inside it are dropped.
std::shared_ptr<Texture> Page(double scale = 1) { return Texture::Headless(1024, 1024, scale); }

Json Frame(const std::string& name, double x, double y, double w, double h) {
  return Json{{"filename", name}, {"frame", {{"x", x}, {"y", y}, {"w", w}, {"h", h}}}};
}

TEST(JsonTextureAtlasTest, FramesAreDividedByTheTextureScale) {
  Json json{{"frames", Json::array({Frame("Icons/Health", 300, 60, 150, 30)})}};
  TestAtlas atlas(Page(1.5), &json);
  auto region = atlas.GetRegion("Icons/Health");
  ASSERT_TRUE(region);
  // Each number is divided by 1.5: 300 becomes 200, 60 becomes 40, 150 becomes 100 and 30 becomes
  // 20.
  EXPECT_EQ(*region, (Rectangle{200, 40, 100, 20}));
  EXPECT_FALSE(atlas.GetFrame("Icons/Health"));
}

// In this layout a rotated entry has its width and height exchanged for the region, 40 by 20
// becoming 20 by 40, while the 50 by 30 source size is taken as written.
TEST(JsonTextureAtlasTest, RotatedFrameSwapsTheRegionButNotTheSourceSize) {
  Json entry = Frame("Arrow", 0, 0, 40, 20);
  entry["rotated"] = true;
  entry["spriteSourceSize"] = {{"x", 3}, {"y", 5}};
  entry["sourceSize"] = {{"w", 50}, {"h", 30}};
  Json json{{"frames", Json::array({entry})}};
  TestAtlas atlas(Page(), &json);
  EXPECT_EQ(*atlas.GetRegion("Arrow"), (Rectangle{0, 0, 20, 40}));
  EXPECT_EQ(*atlas.GetFrame("Arrow"), (Rectangle{-3, -5, 50, 30}));
  EXPECT_TRUE(atlas.GetRotation("Arrow"));
}

TEST(JsonTextureAtlasTest, TrimOffsetsAreNegatedAndScaled) {
  Json entry = Frame("Coin", 10, 10, 20, 20);
  entry["spriteSourceSize"] = {{"x", 3}, {"y", 5}};
  entry["sourceSize"] = {{"w", 26}, {"h", 30}};
  Json json{{"frames", Json::array({entry})}};
  TestAtlas atlas(Page(0.5), &json);
  // Dividing by 0.5 doubles the values and the offsets change sign: 3 and 5 become -6 and -10, and
  // 26 by 30 becomes 52 by 60.
  EXPECT_EQ(*atlas.GetFrame("Coin"), (Rectangle{-6, -10, 52, 60}));
}

// A missing or zero source size means the image was not trimmed. The region is still registered,
// only without a frame.
TEST(JsonTextureAtlasTest, NoOrEmptySourceSizeMeansNoFrame) {
  Json zero = Frame("Zero", 0, 0, 8, 8);
  zero["sourceSize"] = {{"w", 0}, {"h", 0}};
  Json json{{"frames", Json::array({zero, Frame("None", 8, 0, 8, 8)})},
            {"SubTexture", Json::array({{{"name", "B"}, {"x", 0}, {"y", 0}, {"width", 4}, {"height", 4}}})}};
  TestAtlas atlas(Page(), &json);
  EXPECT_FALSE(atlas.GetFrame("Zero"));
  EXPECT_FALSE(atlas.GetFrame("None"));
  // "frames" wins: the SubTexture list of the same object is not read.
  EXPECT_FALSE(atlas.GetRegion("B"));
  EXPECT_EQ(atlas.Size(), 2u);
}

TEST(JsonTextureAtlasTest, RotatedFlagReadsTrueInAnyCaseOnly) {
  struct Case {
    Json value;
    bool rotated;
  };
  // Only the boolean true and the word "true" in any letter case count; the number 1 and the text
  // "1" do not. The null entry stands for a missing key.
  const std::vector<Case> cases = {{true, true},   {"true", true}, {"TrUe", true}, {"1", false},
                                   {"yes", false}, {1, false},     {false, false}, {Json(), false}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Json entry = Frame("R", 0, 0, 10, 20);
    if (!cases[i].value.is_null()) entry["rotated"] = cases[i].value;
    Json json{{"frames", Json::array({entry})}};
    TestAtlas atlas(Page(), &json);
    EXPECT_EQ(atlas.GetRotation("R"), cases[i].rotated) << "case " << i << ": " << cases[i].value.dump();
  }
}

TEST(JsonTextureAtlasTest, PngIsRemovedInLayoutAButKeptInLayoutB) {
  Json a{{"frames", Json::array({Frame("Maps/Grass.png", 0, 0, 8, 8)})}};
  TestAtlas atlas(Page(), &a);
  EXPECT_TRUE(atlas.GetRegion("Maps/Grass"));
  EXPECT_FALSE(atlas.GetRegion("Maps/Grass.png"));
  Json b{{"SubTexture", Json::array({{{"name", "Maps/Grass.png"}, {"x", 0}, {"y", 0}, {"width", 8}, {"height", 8}}})}};
  // Parsed into the same atlas, the kept name does not collide with the stripped one, so both
  // entries count towards the size of 2.
  atlas.ParseAtlasJson(b);
  EXPECT_TRUE(atlas.GetRegion("Maps/Grass.png"));
  EXPECT_EQ(atlas.Size(), 2u);
}

// Numbers may come as text or as JSON numbers, even mixed within one entry.
TEST(JsonTextureAtlasTest, LayoutBTakesOffsetsAsTheyStandAndNumbersAsTexts) {
  Json json{{"SubTexture", Json::array({{{"name", "Tree"},
                                         {"x", "100"},
                                         {"y", "50"},
                                         {"width", "40"},
                                         {"height", 60},
                                         {"frameX", "-4"},
                                         {"frameY", -2},
                                         {"frameWidth", "48"},
                                         {"frameHeight", "64"},
                                         {"rotated", "TRUE"}}})}};
  TestAtlas atlas(Page(2), &json);
  // Divided by 2, the size 40 by 60 gives 20 by 30. Although the entry is rotated, width and
  // height are not exchanged in this layout.
  EXPECT_EQ(*atlas.GetRegion("Tree"), (Rectangle{50, 25, 20, 30}));
  // The offsets keep their sign: -4 and -2 become -2 and -1. Negating them as for "frames" would
  // shift the image the wrong way.
  EXPECT_EQ(*atlas.GetFrame("Tree"), (Rectangle{-2, -1, 24, 32}));
  EXPECT_TRUE(atlas.GetRotation("Tree"));
}

// Without a filename field the key serves as the name, and it loses its ".png" just like a
// filename does.
TEST(JsonTextureAtlasTest, FramesAsAMapAreNamedByTheirKeys) {
  Json frames;
  frames["Icons/Star.png"] = {{"frame", {{"x", 0}, {"y", 0}, {"w", 16}, {"h", 16}}}};
  frames["Icons/Lock"] = {{"frame", {{"x", 16}, {"y", 0}, {"w", 16}, {"h", 16}}}};
  Json json{{"frames", frames}};
  TestAtlas atlas(Page(), &json);
  EXPECT_EQ(*atlas.GetRegion("Icons/Star"), (Rectangle{0, 0, 16, 16}));
  EXPECT_EQ(*atlas.GetRegion("Icons/Lock"), (Rectangle{16, 0, 16, 16}));
}

TEST(JsonTextureAtlasTest, BadEntriesAreSkippedAndTheRestIsRead) {
  // Starts inside the page but ends at 1000 + 100 = 1100, beyond its width of 1024.
  Json outside = Frame("Outside", 1000, 0, 100, 10);
  Json noSize = Json{{"filename", "NoSize"}, {"frame", {{"x", 0}, {"y", 0}}}};
  Json wordy = Frame("Wordy", 0, 0, 8, 8);
  wordy["frame"]["w"] = "eight";
  Json negative = Frame("Negative", -5, 0, 8, 8);
  // The good entry stands after four bad ones and before a bare number, so skipping must neither
  // end the loop nor throw.
  Json json{{"frames", Json::array({outside, noSize, wordy, negative, Frame("Good", 0, 0, 8, 8), Json(42)})}};
  TestAtlas atlas(Page(), &json);
  EXPECT_EQ(atlas.GetNames(), std::vector<std::string>{"Good"});
  TestAtlas empty(Page(), nullptr);
  // A top-level array has neither of the two known lists; it is accepted and adds no regions.
  empty.ParseAtlasJson(Json::array({1, 2}));
  EXPECT_EQ(empty.Size(), 0u);
}

// The region texture refers to the page as its parent and reports scaled sizes: 512 by 1024 at
// scale 2 gives 256 by 512.
TEST(JsonTextureAtlasTest, RegionTexturesShowTheirPartOfThePage) {
  Json json{{"frames", Json::array({Frame("Half", 512, 0, 512, 1024)})}};
  auto page = Page(2);
  TestAtlas atlas(page, &json);
  auto half = atlas.GetTexture("Half");
  ASSERT_TRUE(half);
  EXPECT_EQ(half->Parent(), page);
  EXPECT_DOUBLE_EQ(half->Width(), 256);
  EXPECT_DOUBLE_EQ(half->Height(), 512);
}

}  // namespace
}  // namespace vodurozarorezi::utils
