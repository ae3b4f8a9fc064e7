// Renders every region of the built global atlas on one sheet, each with its name written in
// the built "Vuzazero" font, so a person can look over the interface art in one picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/image/OutsideImage.h"
#include "platform/image/PixelImage.h"
#include "tests/tools/assetc/Paths.h"
#include "tests/tools/assetc/SheetLabel.h"
#include "tools/assetc/Files.h"

namespace tools::assetc {
namespace {

using platform::image::OutsideImage;
using platform::image::PixelImage;
using platform::image::Rgba;

// Draws the high-resolution global atlas as a grid of 170 x 150 cells, ten to a row, and saves it
// as a PNG in the test output folder. The JSON frames give each region's rectangle in the atlas
// picture; the loop paints a checkerboard, the region on top and its short name below. It also
// fails for a region with no pixel of alpha above 8, the placeholders and the hit area excepted.
TEST(ContactSheetTest, EveryGlobalRegionOnOneSheet) {
  const auto dir = test::AssetsDir() / "global" / "high";
  const auto json = nlohmann::json::parse(ReadText(dir / "texture.json"));
  const auto atlas = OutsideImage::Load((dir / "texture.png").string());
  const test::SheetLabel labels;
  ASSERT_TRUE(atlas && labels.Ready());

  const int tileW = 170, tileH = 150, cols = 10;
  const auto& frames = json.at("frames");
  // Rounds up so that a partly filled last row gets its space: 81 frames give (81 + 9) / 10 = 9
  // rows.
  const int rows = static_cast<int>((frames.size() + cols - 1) / cols);
  PixelImage sheet(cols * tileW, rows * tileH, {250, 246, 236, 255});
  int index = 0, drawn = 0;
  for (const auto& entry : frames) {
    const int tx = (index % cols) * tileW, ty = (index / cols) * tileH;
    ++index;
    for (int y = 0; y < 118; ++y) {
      for (int x = 0; x < tileW - 10; ++x) {
        const bool dark = ((x / 10) + (y / 10)) % 2;
        sheet.Set(tx + 5 + x, ty + 5 + y, dark ? Rgba{222, 218, 210, 255} : Rgba{236, 233, 226, 255});
      }
    }
    const auto& f = entry.at("frame");
    const int w = f.at("w"), h = f.at("h");
    // The 1.0 keeps small art from being enlarged. A 312 x 112 region gets min(1, 156 / 312, 1) =
    // 0.5 and is drawn 156 x 56.
    const double fit = std::min({1.0, (tileW - 14.0) / w, 112.0 / h});
    const int ox = tx + 5 + (tileW - 10 - static_cast<int>(w * fit)) / 2,
              oy = ty + 8 + (112 - static_cast<int>(h * fit)) / 2;
    bool visible = false;
    for (int y = 0; y < static_cast<int>(h * fit); ++y) {
      for (int x = 0; x < static_cast<int>(w * fit); ++x) {
        // Picks the nearest source pixel. The loop bounds are rounded down, so x / fit stays below
        // w and no neighbouring region is read.
        const Rgba c = atlas->At(f.at("x").get<int>() + static_cast<int>(x / fit),
                                 f.at("y").get<int>() + static_cast<int>(y / fit));
        if (c.a > 8) visible = true;
        if (c.a) test::SheetLabel::BlendOver(sheet, ox + x, oy + y, c);
      }
    }
    const std::string name = entry.at("filename");
    const std::string label = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    labels.Draw(sheet, tx + 6, ty + 126, label.substr(0, 20));
    // Layout placeholders are meant to be all but invisible; everything else must show.
    if (name.rfind("Placeholders/", 0) != 0 && name != "Buttons/Parts/HitArea") {
      EXPECT_TRUE(visible) << name;
    }
    drawn += visible;
  }
  const auto out = test::OutputDir() / "global-contact-sheet.png";
  ASSERT_TRUE(sheet.SavePng(out.string()));
  EXPECT_GT(drawn, 80);
}

}  // namespace
}  // namespace tools::assetc
