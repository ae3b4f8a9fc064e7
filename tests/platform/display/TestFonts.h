// Test fixtures: a font whose glyphs are solid blocks of known metrics, and textures of one colour.
#pragma once

#include <memory>
#include <string>

#include "platform/display/BitmapFont.h"
#include "platform/display/Texture.h"

namespace display_test {

// A font of size 10 and line height 12: every printable ASCII glyph is 6 wide, 8 high, offset
// (0, 2), advance 7; the space is 0 x 0 with advance 4; "A" then "V" kerns by -2.
inline std::string BlockFontXml() {
  std::string chars;
  int n = 0;
  for (int id = 33; id < 127; ++id, ++n) {
    int x = (n % 16) * 8, y = (n / 16) * 10;
    chars += "<char id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
             "\" width=\"6\" height=\"8\" xoffset=\"0\" yoffset=\"2\" xadvance=\"7\" page=\"0\"/>";
  }
  chars +=
      "<char id=\"32\" x=\"0\" y=\"0\" width=\"0\" height=\"0\" xoffset=\"0\" yoffset=\"0\" xadvance=\"4\" "
      "page=\"0\"/>";
  return "<font><info face=\"Block\" size=\"10\" bold=\"0\"/><common lineHeight=\"12\" base=\"10\"/>"
         "<pages><page id=\"0\" file=\"block.png\"/></pages><chars>" +
         chars + "</chars><kernings><kerning first=\"65\" second=\"86\" amount=\"-2\"/></kernings></font>";
}

inline std::shared_ptr<platform::display::Texture> BlockFontPage() {
  platform::image::PixelImage img(128, 64);
  for (int n = 0; n < 94; ++n) {
    int x0 = (n % 16) * 8, y0 = (n / 16) * 10;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 6; ++x) img.Set(x0 + x, y0 + y, {255, 255, 255, 255});
  }
  return platform::display::Texture::FromImage(img);
}

inline std::shared_ptr<platform::display::BitmapFont> BlockFont() {
  auto r = platform::display::BitmapFont::FromXml(BlockFontPage(), BlockFontXml());
  return r.Value();
}

}  // namespace display_test
