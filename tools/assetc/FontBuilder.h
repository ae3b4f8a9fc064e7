// Bitmap fonts rendered with FreeType: one PNG page and its "font" XML per font, character
// set and resolution, holding exactly the characters asked for.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace tools::assetc {

struct FontStyle {
  std::string name;                          // "Vuzazero"
  std::vector<std::filesystem::path> faces;  // the first face that has a glyph draws it
  int size = 24;                             // pixels per em
  int outline = 0;                           // pixels of dark outline around each glyph
  int shadow = 0;                            // pixels the outline's shadow falls down and right
};

// Writes outDir/NAME.png and outDir/NAME.xml; the page file named in the XML is NAME.png.
void BuildFont(const FontStyle& style, const std::set<char32_t>& characters, const std::filesystem::path& outDir);

// Compiles every font of the description file: for each character set, the characters of its
// language files plus printable ASCII, for every font and resolution, into
// outDir/CHARSET/FONT/RES/.
void CompileFonts(const std::filesystem::path& description, const std::filesystem::path& langDir,
                  const std::filesystem::path& fontDir, const std::filesystem::path& outDir);

}  // namespace tools::assetc
