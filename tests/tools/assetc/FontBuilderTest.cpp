// The built bitmap fonts against FreeType: glyph metrics and pixels, line metrics, and the
// character sets the language files need.
#include <ft2build.h>

#include "tools/assetc/FontBuilder.h"
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <map>
#include <pugixml.hpp>

#include "platform/image/OutsideImage.h"
#include "platform/image/PixelImage.h"
#include "tests/tools/assetc/Paths.h"
#include "tools/assetc/LanguageFile.h"

namespace tools::assetc {
namespace {

using platform::image::OutsideImage;
using platform::image::PixelImage;

// Compares the built font tables and pages with what FreeType renders from the system's TrueType
// files. FontFile loads one built face and indexes its characters by code point, FreeTypeFace
// opens the source font at a pixel size, and the tests look up the same character in both. The
// first test compares metrics and alpha values, the second checks that the fonts cover their
// languages, and the third measures what the outline adds. The built assets and the named system
// fonts must be in place.
struct FontFile {
  pugi::xml_document doc;
  std::map<char32_t, pugi::xml_node> chars;
  PixelImage page;

  explicit FontFile(const std::filesystem::path& dir, const std::string& name) {
    EXPECT_TRUE(doc.load_file((dir / (name + ".xml")).c_str()));
    // The stored nodes are handles into doc, so they are valid only as long as this object lives.
    // If an id occurs twice, the later record wins.
    for (auto c : doc.child("font").child("chars").children("char")) chars[c.attribute("id").as_uint()] = c;
    // A page that cannot be loaded becomes a default PixelImage, and the constructor carries on.
    page = OutsideImage::Load((dir / (name + ".png")).string()).ValueOr(PixelImage());
  }
  // A missing element or attribute reads as 0, because pugixml lets the chain run through null
  // nodes.
  int Common(const char* a) const { return doc.child("font").child("common").attribute(a).as_int(); }
};

// Owns a FreeType library and the first face of a font file, set to a fixed pixel size.
struct FreeTypeFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FreeTypeFace(const char* file, int size) {
    FT_Init_FreeType(&library);
    EXPECT_EQ(FT_New_Face(library, file, 0, &face), 0);
    // A width of 0 tells FreeType to use the same value as the height.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
  }
  ~FreeTypeFace() {
    // The face must go first: closing the library also destroys the faces opened from it, and the
    // handle would then be dead.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
};

// The plain face has no outline or shadow, so every glyph is FreeType's bitmap as it stands.
TEST(FontBuilderTest, GlyphMetricsAndPixelsMatchFreeType) {
  struct Case {
    const char* charset;
    const char* resolution;
    int size;
    const char* face;
    std::u32string sample;
  };
  const Case cases[] = {
      {"latin", "low", 27, "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", U"Agjß!éç0"},
      {"latin", "high", 54, "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", U"Wyü?ñ9"},
      {"russian", "low", 27, "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", U"ЗУшь"},
      {"chinese", "low", 27, "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", U"金币钻石"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.charset) + "/" + c.resolution);
    FontFile font(test::AssetsDir() / "fonts" / c.charset / "Vuzazero" / c.resolution, "Vuzazero");
    FreeTypeFace ft(c.face, c.size);
    const int base = font.Common("base");
    // FreeType gives these metrics in 1/64 pixel, so the shift yields whole pixels: 2816 >> 6 =
    // 44.
    EXPECT_EQ(base, static_cast<int>(ft.face->size->metrics.ascender >> 6));
    EXPECT_EQ(font.Common("lineHeight"), static_cast<int>(ft.face->size->metrics.height >> 6));
    for (char32_t ch : c.sample) {
      SCOPED_TRACE(static_cast<unsigned>(ch));
      // Stops here for a missing character, since the lookup by [] below would quietly insert an
      // empty node.
      ASSERT_TRUE(font.chars.count(ch));
      const pugi::xml_node g = font.chars[ch];
      ASSERT_EQ(FT_Load_Char(ft.face, ch, FT_LOAD_RENDER), 0);
      // This refers to the face's single glyph slot, which the next FT_Load_Char overwrites.
      const FT_Bitmap& bm = ft.face->glyph->bitmap;
      EXPECT_EQ(g.attribute("xadvance").as_int(), ft.face->glyph->advance.x >> 6);
      // Trimming may drop empty rows or columns of FreeType's box; the pixels must still line up.
      const int gx = g.attribute("xoffset").as_int() - ft.face->glyph->bitmap_left;
      // bitmap_top counts up from the baseline, yoffset down from the top of the line. With base
      // 40 and bitmap_top 30, FreeType's box starts at row 10, so a yoffset of 11 gives gy = 1:
      // one row trimmed at the top.
      const int gy = g.attribute("yoffset").as_int() - (base - ft.face->glyph->bitmap_top);
      // The built box must lie within FreeType's box. The loop below visits only FreeType's pixels
      // and would not see anything sticking out.
      ASSERT_GE(gx, 0);
      ASSERT_GE(gy, 0);
      ASSERT_LE(gx + g.attribute("width").as_int(), static_cast<int>(bm.width));
      ASSERT_LE(gy + g.attribute("height").as_int(), static_cast<int>(bm.rows));
      int covered = 0, differing = 0;
      for (unsigned y = 0; y < bm.rows; ++y) {
        for (unsigned x = 0; x < bm.width; ++x) {
          // Rows are pitch bytes apart, which can be more than the width.
          const int want = bm.buffer[y * bm.pitch + x];
          const int lx = static_cast<int>(x) - gx, ly = static_cast<int>(y) - gy;
          const bool inside =
              lx >= 0 && ly >= 0 && lx < g.attribute("width").as_int() && ly < g.attribute("height").as_int();
          // A pixel outside the trimmed box counts as alpha 0, so trimming away one that FreeType
          // covers shows up as a difference.
          const int have = inside ? font.page.At(g.attribute("x").as_int() + lx, g.attribute("y").as_int() + ly).a : 0;
          covered += want > 0;
          differing += want != have;
        }
      }
      // Guards against an empty glyph, which would match with nothing compared. For this reason a
      // sample cannot hold a space.
      EXPECT_GT(covered, 0);
      EXPECT_EQ(differing, 0);
    }
  }
}

TEST(FontBuilderTest, EveryFontHoldsEveryCharacterOfItsLanguages) {
  const std::map<std::string, std::vector<std::string>> charsets = {
      {"latin", {"de", "en", "es", "fr", "it", "pt"}}, {"russian", {"ru"}}, {"chinese", {"zh"}}};
  for (const auto& [charset, cultures] : charsets) {
    for (const char* name : {"Vuzazero", "VuzazeroBig", "VuzazeroShadow"}) {
      for (const char* res : {"low", "high"}) {
        SCOPED_TRACE(charset + "/" + name + "/" + res);
        FontFile font(test::AssetsDir() / "fonts" / charset / name / res, name);
        // FontFile finds the picture by the font's name and not through this attribute, so a wrong
        // page name would go unnoticed without this check.
        EXPECT_STREQ(font.doc.child("font").child("pages").child("page").attribute("file").value(),
                     (std::string(name) + ".png").c_str());
        for (char32_t c = 32; c < 127; ++c) EXPECT_TRUE(font.chars.count(c)) << static_cast<unsigned>(c);
        for (const auto& culture : cultures) {
          for (char32_t c : LanguageFile::Load(test::AssetsDir() / "lang" / (culture + ".xml")).CodePoints()) {
            EXPECT_TRUE(font.chars.count(c)) << culture << " needs U+" << std::hex << static_cast<unsigned>(c);
          }
        }
        // Right and bottom edges are exclusive: a glyph that ends exactly at the page's width or
        // height still fits.
        for (const auto& [id, g] : font.chars) {
          EXPECT_LE(g.attribute("x").as_int() + g.attribute("width").as_int(), font.page.Width());
          EXPECT_LE(g.attribute("y").as_int() + g.attribute("height").as_int(), font.page.Height());
        }
      }
    }
  }
}

TEST(FontBuilderTest, OutlinedFaceIsWiderThanThePlainOneByItsOutline) {
  const auto latin = test::AssetsDir() / "fonts" / "latin";
  // Despite its name, this variable holds the outlined face; the measure without an outline comes
  // from FreeType at 40 pixels.
  FontFile plain(latin / "VuzazeroBig" / "low", "VuzazeroBig");
  FreeTypeFace ft("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", 40);
  ASSERT_EQ(FT_Load_Char(ft.face, 'O', FT_LOAD_RENDER), 0);
  const pugi::xml_node o = plain.chars['O'];
  // Outline 3 on each side plus a shadow of 2 to the right and down.
  EXPECT_GE(o.attribute("width").as_int(), static_cast<int>(ft.face->glyph->bitmap.width) + 6);
  // The advance must grow by exactly 3, while the width above is only a lower bound that leaves
  // room for the shadow.
  EXPECT_EQ(o.attribute("xadvance").as_int(), (ft.face->glyph->advance.x >> 6) + 3);
  // The outline is dark, the letter itself white.
  const auto mid =
      plain.page.At(o.attribute("x").as_int() + 2, o.attribute("y").as_int() + o.attribute("height").as_int() / 2);
  EXPECT_LT(mid.r, 128);
}

}  // namespace
}  // namespace tools::assetc
