// A glyph placed by a text layout: top-left corner in the text box after scaling and alignment,
// the scale from the font's size to the size chosen, and the glyph's own (unscaled) size.
#pragma once

namespace platform::display {

struct BitmapChar;

struct CharLocation {
  const BitmapChar* glyph = nullptr;
  int charId = 0;
  double x = 0;
  double y = 0;
  double scale = 1;
  double width = 0;  // the glyph's unscaled width and height
  double height = 0;
};

}  // namespace platform::display
