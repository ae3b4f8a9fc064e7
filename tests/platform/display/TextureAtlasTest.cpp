// Atlas regions from code and from atlas XML.
#include <gtest/gtest.h>

#include "platform/display/TextureAtlas.h"
#include "tests/support/InputFile.h"

namespace platform::display {
namespace {

// Builds atlases over a blank 128 x 64 page, from XML or by adding regions, and checks names,
// rectangles, frames and rotation without looking at pixels. FromXml gives a result that must be
// tested before its value is used, since it holds either an atlas or an error. The page's scale
// divides the XML values, so the same text gives halved sizes on Page(2) and unchanged ones on
// Page().
std::shared_ptr<Texture> Page(double scale = 1) {
  TextureOptions o;
  o.scale = scale;
  return Texture::FromImage(image::PixelImage(128, 64), o);
}

// The entries are out of name order and mix upper and lower case, which the lookup tests depend
// on. "idle" ends exactly at the page's corner (100 + 28 = 128, 40 + 24 = 64), so a region
// touching the edge must be accepted.
const char* XML = R"(<?xml version="1.0"?>
<TextureAtlas imagePath="hero.png">
  <SubTexture name="walk_10" x="0" y="0" width="20" height="30"/>
  <SubTexture name="walk_02" x="20" y="0" width="20" height="30" frameX="-4" frameY="-2" frameWidth="28" frameHeight="36"/>
  <SubTexture name="Walk_01" x="40" y="0" width="30" height="20" rotated="true"/>
  <SubTexture name="idle" x="100" y="40" width="28" height="24"/>
</TextureAtlas>)";

TEST(TextureAtlasTest, ParsesTrimmedAndRotatedRegions) {
  auto r = TextureAtlas::FromXml(Page(2), XML);
  ASSERT_TRUE(r) << r.Error().message;
  auto& atlas = *r.Value();
  EXPECT_EQ(atlas.ImagePath(), "hero.png");
  EXPECT_EQ(atlas.Size(), 4u);
  // XML values are pixels; the atlas works in points (scale 2).
  EXPECT_EQ(*atlas.GetRegion("walk_02"), (Rectangle{10, 0, 10, 15}));
  EXPECT_EQ(*atlas.GetFrame("walk_02"), (Rectangle{-2, -1, 14, 18}));
  // The width comes from the frame, 28 / 2 = 14, not from the trimmed region, which is 10 wide.
  EXPECT_EQ(atlas.GetTexture("walk_02")->Width(), 14);
  EXPECT_TRUE(atlas.GetRotation("Walk_01"));
  // A rotated region swaps its sides: 30 x 20 stored pixels are 15 x 10 points, shown as 10 x 15.
  EXPECT_EQ(atlas.GetTexture("Walk_01")->Width(), 10);
  EXPECT_EQ(atlas.GetTexture("Walk_01")->Height(), 15);
  EXPECT_FALSE(atlas.GetFrame("idle"));
  EXPECT_EQ(atlas.GetTexture("missing"), nullptr);
  EXPECT_EQ(atlas.GetTexture("idle"), atlas.GetTexture("idle")) << "one object per region";
}

TEST(TextureAtlasTest, PrefixLookupIsSortedByName) {
  auto r = TextureAtlas::FromXml(Page(), XML);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.Value()->GetNames("walk"), (std::vector<std::string>{"walk_02", "walk_10"}));
  EXPECT_EQ(r.Value()->GetNames("W"), (std::vector<std::string>{"Walk_01"}));
  auto all = r.Value()->GetNames();
  // Sorting ignores case, which puts "Walk_01" before "walk_02", while the prefix match above
  // respects it and leaves "Walk_01" out of "walk".
  EXPECT_EQ(all, (std::vector<std::string>{"idle", "Walk_01", "walk_02", "walk_10"}));
  auto textures = r.Value()->GetTextures("walk");
  ASSERT_EQ(textures.size(), 2u);
  EXPECT_EQ(textures[0], r.Value()->GetTexture("walk_02"));
}

TEST(TextureAtlasTest, RegionsAddedByCode) {
  TextureAtlas atlas(Page());
  atlas.AddRegion("a", {0, 0, 10, 10});
  atlas.AddRegion("a", {10, 0, 5, 5});
  // Adding a name again replaces its region, so the width is 5 and not 10.
  EXPECT_EQ(atlas.GetTexture("a")->Width(), 5);
  atlas.RemoveRegion("a");
  EXPECT_EQ(atlas.GetTexture("a"), nullptr);
  EXPECT_THROW(TextureAtlas(nullptr), std::invalid_argument);
}

TEST(TextureAtlasTest, BadXmlIsRejectedWhole) {
  // Each text fails for one reason; in "outside", for example, 120 + 20 = 140 passes the page
  // width of 128.
  const std::pair<const char*, const char*> cases[] = {
      {"malformed", "<TextureAtlas><SubTexture"},
      {"wrong root", "<Atlas/>"},
      {"no name", "<TextureAtlas><SubTexture x='0' y='0' width='1' height='1'/></TextureAtlas>"},
      {"no size", "<TextureAtlas><SubTexture name='a' x='0' y='0'/></TextureAtlas>"},
      {"outside", "<TextureAtlas><SubTexture name='a' x='120' y='0' width='20' height='1'/></TextureAtlas>"},
      {"negative", "<TextureAtlas><SubTexture name='a' x='-1' y='0' width='2' height='1'/></TextureAtlas>"},
  };
  for (auto [name, xml] : cases) {
    SCOPED_TRACE(name);
    auto r = TextureAtlas::FromXml(Page(), xml);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.Error().message.empty());
  }
  for (const char* file : {"atlas-x-nan.xml", "atlas-size-nan.xml", "atlas-frame-inf.xml", "atlas-frame-1e300.xml"}) {
    SCOPED_TRACE(file);
    auto r = TextureAtlas::FromXml(Page(), test_support::InputText(file));
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.Error().message.empty());
  }
  EXPECT_EQ(TextureAtlas::ImagePathOf(XML), "hero.png");
  EXPECT_EQ(TextureAtlas::ImagePathOf("<font/>"), "");
}

}  // namespace
}  // namespace platform::display
