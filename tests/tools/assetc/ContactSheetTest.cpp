// Renders every region of the built global atlas on one sheet, each with its name written in
// the built "Vuzazero" font, so a person can look over the interface art in one picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "platform/image/PixelImage.h"
#include "tests/tools/assetc/Paths.h"
#include "tools/assetc/Files.h"

namespace tools::assetc {
namespace {

using platform::image::PixelImage;
using platform::image::Rgba;

struct Glyph {
  int x, y, w, h, xoffset, yoffset, xadvance;
};

void BlendOver(PixelImage& to, int x, int y, Rgba c) {
  const Rgba d = to.At(x, y);
  const int a = c.a;
  auto mix = [a](int s, int t) { return static_cast<std::uint8_t>((s * a + t * (255 - a)) / 255); };
  to.Set(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), 255});
}

// Draws text with the font page at half size (2 x 2 pixels averaged), tinted dark.
void DrawLabel(PixelImage& to, int x, int y, const std::string& text, const PixelImage& page,
               const std::map<int, Glyph>& glyphs) {
  int penX = 0;
  for (char ch : text) {
    const auto it = glyphs.find(static_cast<unsigned char>(ch));
    if (it == glyphs.end()) continue;
    const Glyph& g = it->second;
    for (int gy = 0; gy + 1 < g.h; gy += 2) {
      for (int gx = 0; gx + 1 < g.w; gx += 2) {
        int alpha = 0;
        for (int k = 0; k < 4; ++k) alpha += page.At(g.x + gx + k % 2, g.y + gy + k / 2).a;
        const int px = x + (penX + g.xoffset + gx) / 2, py = y + (g.yoffset + gy) / 2;
        if (alpha > 0) BlendOver(to, px, py, {40, 30, 30, static_cast<std::uint8_t>(alpha / 4)});
      }
    }
    penX += g.xadvance;
  }
}

TEST(ContactSheetTest, EveryGlobalRegionOnOneSheet) {
  const auto dir = test::AssetsDir() / "global" / "high";
  const auto json = nlohmann::json::parse(ReadText(dir / "texture.json"));
  const auto atlas = PixelImage::LoadPng((dir / "texture.png").string());
  const auto fontDir = test::AssetsDir() / "fonts" / "latin" / "Vuzazero" / "low";
  const auto fontPage = PixelImage::LoadPng((fontDir / "Vuzazero.png").string());
  ASSERT_TRUE(atlas && fontPage);
  pugi::xml_document font;
  ASSERT_TRUE(font.load_file((fontDir / "Vuzazero.xml").c_str()));
  std::map<int, Glyph> glyphs;
  for (auto c : font.child("font").child("chars").children("char")) {
    glyphs[c.attribute("id").as_int()] = {c.attribute("x").as_int(),       c.attribute("y").as_int(),
                                          c.attribute("width").as_int(),   c.attribute("height").as_int(),
                                          c.attribute("xoffset").as_int(), c.attribute("yoffset").as_int(),
                                          c.attribute("xadvance").as_int()};
  }

  const int tileW = 170, tileH = 150, cols = 10;
  const auto& frames = json.at("frames");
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
    const double fit = std::min({1.0, (tileW - 14.0) / w, 112.0 / h});
    const int ox = tx + 5 + (tileW - 10 - static_cast<int>(w * fit)) / 2,
              oy = ty + 8 + (112 - static_cast<int>(h * fit)) / 2;
    bool visible = false;
    for (int y = 0; y < static_cast<int>(h * fit); ++y) {
      for (int x = 0; x < static_cast<int>(w * fit); ++x) {
        const Rgba c = atlas->At(f.at("x").get<int>() + static_cast<int>(x / fit),
                                 f.at("y").get<int>() + static_cast<int>(y / fit));
        if (c.a > 8) visible = true;
        if (c.a) BlendOver(sheet, ox + x, oy + y, c);
      }
    }
    const std::string name = entry.at("filename");
    const std::string label = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    DrawLabel(sheet, tx + 6, ty + 126, label.substr(0, 20), *fontPage, glyphs);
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
