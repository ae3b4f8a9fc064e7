// Writes short names on contact sheets in the built "Vuzazero" font, at half its size.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "platform/image/OutsideImage.h"
#include "platform/image/PixelImage.h"
#include "tests/tools/assetc/Paths.h"

namespace tools::assetc::test {

// Draws text from a bitmap font: the constructor loads the page picture and the table of glyph
// boxes, and Draw() shrinks each glyph by averaging blocks of 2 x 2 page pixels and blends the
// result over the target. Draw() uses the page without a check, so Ready() must have answered true
// first.
class SheetLabel {
 public:
  // Reads the low-resolution Latin page; Ready() is false when the fonts are not built.
  SheetLabel() {
    const auto dir = AssetsDir() / "fonts" / "latin" / "Vuzazero" / "low";
    if (auto loaded = platform::image::OutsideImage::Load((dir / "Vuzazero.png").string()))
      page = std::move(loaded).Value();
    pugi::xml_document font;
    // Dropping the page when the table cannot be read lets Ready() answer for both files at once.
    if (!font.load_file((dir / "Vuzazero.xml").c_str())) page.reset();
    for (auto c : font.child("font").child("chars").children("char")) {
      glyphs[c.attribute("id").as_int()] = {c.attribute("x").as_int(),       c.attribute("y").as_int(),
                                            c.attribute("width").as_int(),   c.attribute("height").as_int(),
                                            c.attribute("xoffset").as_int(), c.attribute("yoffset").as_int(),
                                            c.attribute("xadvance").as_int()};
    }
  }

  bool Ready() const { return page.has_value(); }

  // Text with its top-left corner at (x, y), tinted dark.
  void Draw(platform::image::PixelImage& to, int x, int y, const std::string& text) const {
    int penX = 0;
    for (char ch : text) {
      // The cast keeps bytes above 127 from turning into negative keys. A character without a
      // glyph is skipped and takes no width.
      const auto it = glyphs.find(static_cast<unsigned char>(ch));
      if (it == glyphs.end()) continue;
      const Glyph& g = it->second;
      // The last row or column of an odd size is left out: a height of 15 gives 7 rows.
      for (int gy = 0; gy + 1 < g.h; gy += 2) {
        for (int gx = 0; gx + 1 < g.w; gx += 2) {
          int alpha = 0;
          for (int k = 0; k < 4; ++k) alpha += page->At(g.x + gx + k % 2, g.y + gy + k / 2).a;
          // The pen stays in full font units and is halved only here, so rounding does not add up:
          // two advances of 7 end at 7, not at 6.
          const int px = x + (penX + g.xoffset + gx) / 2, py = y + (g.yoffset + gy) / 2;
          if (alpha > 0 && px >= 0 && py >= 0 && px < to.Width() && py < to.Height())
            BlendOver(to, px, py, {40, 30, 30, static_cast<std::uint8_t>(alpha / 4)});
        }
      }
      penX += g.xadvance;
    }
  }

  static void BlendOver(platform::image::PixelImage& to, int x, int y, platform::image::Rgba c) {
    const platform::image::Rgba d = to.At(x, y);
    const int a = c.a;
    // At alpha 128, 40 over 255 gives (40 x 128 + 255 x 127) / 255 = 147.
    auto mix = [a](int s, int t) { return static_cast<std::uint8_t>((s * a + t * (255 - a)) / 255); };
    to.Set(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), 255});
  }

 private:
  struct Glyph {
    int x, y, w, h, xoffset, yoffset, xadvance;
  };
  std::optional<platform::image::PixelImage> page;
  std::map<int, Glyph> glyphs;
};

}  // namespace tools::assetc::test
