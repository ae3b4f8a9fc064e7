// The atlas packer on synthetic sprites, and the built global atlas against its own art.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/tools/assetc/Paths.h"
#include "tools/assetc/AtlasPacker.h"
#include "tools/assetc/Files.h"
#include "tools/assetc/SvgRasterizer.h"

namespace tools::assetc {
namespace {

using platform::image::PixelImage;
using platform::image::Rgba;

// A clear image of w by h with one filled rectangle at x0, y0. A rectangle of size 0 paints
// nothing, which is how the tests get a fully transparent sprite. The rectangle must lie inside
// the image.
PixelImage Block(int w, int h, int x0, int y0, int bw, int bh, Rgba c) {
  PixelImage image(w, h);
  for (int y = y0; y < y0 + bh; ++y) {
    for (int x = x0; x < x0 + bw; ++x) image.Set(x, y, c);
  }
  return image;
}

TEST(AtlasPackerTest, TrimsTransparentBordersAndRecordsTheFrame) {
  struct Case {
    int w, h, x0, y0, bw, bh;
  };
  // A block with clear borders all round, a sprite with nothing to trim, a single pixel in the far
  // corner of a 50 by 8 image, and an empty sprite.
  const Case cases[] = {{40, 30, 5, 7, 10, 12}, {16, 16, 0, 0, 16, 16}, {50, 8, 49, 7, 1, 1}, {9, 9, 0, 0, 0, 0}};
  std::vector<Sprite> sprites;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    sprites.push_back({"s" + std::to_string(i), Block(c.w, c.h, c.x0, c.y0, c.bw, c.bh, {200, 10, 10, 255})});
  }
  const Atlas atlas = PackAtlas(sprites);
  PackOptions extrude;
  extrude.extrude = true;
  const Atlas extruded = PackAtlas(sprites, extrude);
  // Frames come back in the order the sprites went in, which the loop relies on when it pairs
  // frame i with case i.
  ASSERT_EQ(atlas.frames.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const AtlasFrame& f = atlas.frames[i];
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.sourceWidth, c.w);
    EXPECT_EQ(f.sourceHeight, c.h);
    if (c.bw == 0) {  // nothing opaque: one transparent corner pixel stands for it
      EXPECT_EQ(f.width * f.height, 1);
      continue;
    }
    // The offset is where the trimmed region sat in the untrimmed sprite: the first case keeps 10
    // by 12 pixels out of 40 by 30, at 5, 7.
    EXPECT_EQ(f.offsetX, c.x0);
    EXPECT_EQ(f.offsetY, c.y0);
    EXPECT_EQ(f.width, c.bw);
    EXPECT_EQ(f.height, c.bh);
    // Two opposite corners of the region have the block's colour, so both its position on the page
    // and its size are right.
    EXPECT_EQ(atlas.page.At(f.x, f.y), (Rgba{200, 10, 10, 255}));
    EXPECT_EQ(atlas.page.At(f.x + f.width - 1, f.y + f.height - 1), (Rgba{200, 10, 10, 255}));
    EXPECT_EQ(atlas.page.At(f.x - 1, f.y).a, 0) << "the padding stays clear";
    // Extruded, filtered samples at the region's edge read its own colour, not the gap.
    const AtlasFrame& e = extruded.frames[i];
    // One pixel outside the region, first diagonally off the top left corner, then just past the
    // right edge at half height: the border must cover corners as well as sides.
    EXPECT_EQ(extruded.page.At(e.x - 1, e.y - 1), (Rgba{200, 10, 10, 255}));
    EXPECT_EQ(extruded.page.At(e.x + e.width, e.y + e.height / 2), (Rgba{200, 10, 10, 255}));
  }
}

TEST(AtlasPackerTest, PagesArePowersOfTwoAndSpritesKeepTwoPixelsApart) {
  std::vector<Sprite> sprites;
  // Sizes run from 10 by 30 to 49 by 11, from tall to wide, so rows and columns of equal sprites
  // cannot hide a spacing error.
  for (int i = 0; i < 40; ++i)
    sprites.push_back({"b" + std::to_string(i), Block(10 + i, 30 - i / 2, 0, 0, 10 + i, 30 - i / 2, {1, 2, 3, 255})});
  const Atlas atlas = PackAtlas(sprites);
  // Taking 1 away flips the lowest set bit and those below it, so the AND is 0 only for a single
  // bit: 64 & 63 is 0, but 96 & 95 is 64.
  auto pow2 = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
  EXPECT_TRUE(pow2(atlas.page.Width()) && pow2(atlas.page.Height()));
  for (std::size_t i = 0; i < atlas.frames.size(); ++i) {
    const AtlasFrame& a = atlas.frames[i];
    // The gap of two is also kept from the left and top edges of the page; at the right and bottom
    // the region only has to end inside it.
    EXPECT_GE(a.x, 2);
    EXPECT_GE(a.y, 2);
    EXPECT_LE(a.x + a.width, atlas.page.Width());
    EXPECT_LE(a.y + a.height, atlas.page.Height());
    for (std::size_t j = i + 1; j < atlas.frames.size(); ++j) {
      const AtlasFrame& b = atlas.frames[j];
      // A gap of two pixels along one axis is enough. With a.x 2 and a width of 10, b.x must be at
      // least 14 unless the two are apart vertically.
      const bool apart = a.x + a.width + 2 <= b.x || b.x + b.width + 2 <= a.x || a.y + a.height + 2 <= b.y ||
                         b.y + b.height + 2 <= a.y;
      EXPECT_TRUE(apart) << a.name << " and " << b.name;
    }
  }
}

TEST(AtlasPackerTest, TooManySpritesForThePageIsAnError) {
  std::vector<Sprite> sprites = {{"big", PixelImage(100, 100, {0, 0, 0, 255})}};
  // The sprite is opaque, so trimming cannot shrink it, and 100 pixels do not fit a page limited
  // to 64.
  EXPECT_THROW(PackAtlas(sprites, {2, 64}), AssetError);
}

// The built global atlas at each resolution: every region lies inside its page, and its pixels
// are exactly the trimmed rasterisation of its SVG at the resolution's scale.
TEST(AtlasPackerTest, BuiltGlobalAtlasMatchesItsArt) {
  for (const char* res : {"low", "high"}) {
    SCOPED_TRACE(res);
    const auto dir = test::AssetsDir() / "global" / res;
    const auto json = nlohmann::json::parse(ReadText(dir / "texture.json"));
    const auto page = PixelImage::LoadPng((dir / "texture.png").string());
    ASSERT_TRUE(page);
    // The scale is taken from the atlas itself, so the art below is rasterised at the size the
    // build used.
    const double scale = json.at("meta").at("scale");
    EXPECT_EQ(json.at("meta").at("size").at("w"), page->Width());
    // The bundle's own art and that of the parts its include.txt names, by region name.
    std::map<std::string, fs::path> art;
    std::vector<fs::path> folders{test::SourceDir() / "global" / "art"};
    // Each line names a folder under the source directory; blank lines and lines starting with #
    // are skipped.
    std::istringstream parts(ReadText(test::SourceDir() / "global" / "include.txt"));
    for (std::string line; std::getline(parts, line);)
      if (!line.empty() && line[0] != '#') folders.push_back(test::SourceDir() / line / "art");
    for (const auto& folder : folders)
      for (const auto& file : ListFiles(folder, ".svg")) art[AssetName(file, folder)] = file;
    // Equal counts here, together with the lookup of each frame's name below, catch art that never
    // reached the atlas as well as frames without art.
    ASSERT_EQ(json.at("frames").size(), art.size());
    for (const auto& entry : json.at("frames")) {
      const std::string name = entry.at("filename");
      SCOPED_TRACE(name);
      const auto& f = entry.at("frame");
      const int x = f.at("x"), y = f.at("y"), w = f.at("w"), h = f.at("h");
      // Checked first and fatally, because the pixel loop below reads the page at these
      // coordinates.
      ASSERT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= page->Width() && y + h <= page->Height());
      EXPECT_FALSE(entry.at("rotated").get<bool>());
      ASSERT_EQ(art.count(name), 1u);
      const PixelImage source = RasterizeSvg(art.at(name), scale);
      EXPECT_EQ(entry.at("sourceSize").at("w"), source.Width());
      EXPECT_EQ(entry.at("sourceSize").at("h"), source.Height());
      const TrimRect t = FindOpaqueBounds(source);
      EXPECT_EQ(entry.at("spriteSourceSize").at("x"), t.x);
      EXPECT_EQ(entry.at("spriteSourceSize").at("y"), t.y);
      // The sizes must agree before the loop, which walks both images with the same w and h.
      ASSERT_EQ(w, t.width);
      ASSERT_EQ(h, t.height);
      // Differences are counted, so a wrong region gives one failure and not one for each pixel.
      int differing = 0;
      for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) differing += !(page->At(x + xx, y + yy) == source.At(t.x + xx, t.y + yy));
      }
      EXPECT_EQ(differing, 0);
    }
  }
}

}  // namespace
}  // namespace tools::assetc
