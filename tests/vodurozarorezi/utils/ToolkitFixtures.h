// Fixtures of the bone-fitted text and colour tests: a font of fixed metrics and an armature
// with placeholder bones over solid-colour regions, made without GL.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/display/BitmapFont.h"
#include "platform/display/BitmapFontRegistry.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/skeleton/SkeletonFactory.h"

namespace toolkit_test {

// Size 10, line height 12: every printable ASCII glyph is 6 x 8 at offset (0, 2) with advance 7;
// the space has no pixels and advance 4; U+00A0 is drawn as a space. At size 10 a word of n
// letters is 7n - 1 wide, and two words are 5 points apart.
inline std::shared_ptr<platform::display::BitmapFont> FixedFont(const std::string& face = "Fixed") {
  std::string chars;
  int n = 0;
  for (int id = 33; id < 127; ++id, ++n) {
    int x = (n % 16) * 8, y = (n / 16) * 10;
    chars += "<char id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
             "\" width=\"6\" height=\"8\" xoffset=\"0\" yoffset=\"2\" xadvance=\"7\" page=\"0\"/>";
  }
  for (int id : {32, 160})
    chars += "<char id=\"" + std::to_string(id) +
             "\" x=\"0\" y=\"0\" width=\"0\" height=\"0\" xoffset=\"0\" yoffset=\"0\" xadvance=\"4\" page=\"0\"/>";
  const std::string xml = "<font><info face=\"" + face +
                          "\" size=\"10\" bold=\"0\"/><common lineHeight=\"12\" base=\"10\"/>"
                          "<pages><page id=\"0\" file=\"fixed.png\"/></pages><chars>" +
                          chars + "</chars></font>";
  platform::image::PixelImage img(128, 64);
  for (int k = 0; k < 94; ++k) {
    int x0 = (k % 16) * 8, y0 = (k / 16) * 10;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 6; ++x) img.Set(x0 + x, y0 + y, {255, 255, 255, 255});
  }
  auto result = platform::display::BitmapFont::FromXml(platform::display::Texture::FromImage(img), xml);
  if (!result) throw std::runtime_error(result.Error().message);
  return result.Value();
}

// "Test/Title": bone "Back" (16 x 16 red), bone "Text" at (20, 30) scaled 5 x 2 over a 16 x 16
// green region (a box of 80 x 32), bone "Over" with a blue region drawn above it, and bone
// "Centered" at (50, 60) scaled 2 over a green region centred on it (a box of 32 x 32 at 34, 44).
inline const char* TITLE_SKELETON = R"({
  "format": "hw-skeleton", "version": 1, "frameRate": 30,
  "armatures": [ {
    "name": "Test/Title",
    "bones": [
      { "name": "root" },
      { "name": "Back", "parent": "root" },
      { "name": "Text", "parent": "root", "transform": { "x": 20, "y": 30, "scaleX": 5, "scaleY": 2 } },
      { "name": "Over", "parent": "root", "transform": { "x": 4, "y": 4 } },
      { "name": "Centered", "parent": "root", "transform": { "x": 50, "y": 60, "scaleX": 2, "scaleY": 2 } }
    ],
    "slots": [
      { "name": "Back", "bone": "Back", "displays": [ { "type": "image", "name": "red", "pivot": { "x": 0, "y": 0 } } ] },
      { "name": "Text", "bone": "Text", "displays": [ { "type": "image", "name": "green", "pivot": { "x": 0, "y": 0 } } ] },
      { "name": "Over", "bone": "Over", "displays": [ { "type": "image", "name": "blue", "pivot": { "x": 0, "y": 0 } } ] },
      { "name": "Centered", "bone": "Centered", "displays": [ { "type": "image", "name": "green", "pivot": { "x": 8, "y": 8 } } ] }
    ]
  } ]
})";

inline std::shared_ptr<platform::skeleton::SkeletonFactory> TitleFactory() {
  using platform::image::PixelImage;
  using platform::image::Rgba;
  PixelImage pixels(48, 16);
  const Rgba colors[] = {{220, 40, 40, 255}, {40, 200, 60, 255}, {40, 80, 220, 255}};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 48; ++x) pixels.Set(x, y, colors[x / 16]);
  auto atlas = std::make_shared<platform::display::TextureAtlas>(platform::display::Texture::FromImage(pixels));
  atlas->AddRegion("red", {0, 0, 16, 16});
  atlas->AddRegion("green", {16, 0, 16, 16});
  atlas->AddRegion("blue", {32, 0, 16, 16});
  auto data = platform::skeleton::SkeletonData::Parse(TITLE_SKELETON);
  if (!data) throw std::runtime_error(data.Error().message);
  auto factory = std::make_shared<platform::skeleton::SkeletonFactory>();
  factory->AddSkeletonData(data.Value());
  factory->AddTextureAtlas(atlas);
  return factory;
}

}  // namespace toolkit_test
