// One glyph of a bitmap font: its texture region and metrics in the font's own size (points).
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/display/Texture.h"

namespace platform::display {

struct BitmapChar {
  int charId = 0;
  std::shared_ptr<Texture> texture;  // a region of a font page; nullptr for glyphs without pixels
  double xOffset = 0;
  double yOffset = 0;
  double xAdvance = 0;
  double width = 0;  // the region's size in points (0 for a space)
  double height = 0;
  std::unordered_map<int, double> kernings;  // by the id of the previous character

  double Kerning(int previousCharId) const {
    auto it = kernings.find(previousCharId);
    return it == kernings.end() ? 0 : it->second;
  }
};

}  // namespace platform::display
