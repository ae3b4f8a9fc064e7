// FreeType glyph rendering, outline and shadow effects, and the font XML.
#include "tools/assetc/FontBuilder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <pugixml.hpp>
#include <sstream>

#include "tools/assetc/AtlasPacker.h"
#include "tools/assetc/Files.h"

namespace tools::assetc {
namespace {

using platform::image::PixelImage;

// Renders a set of characters into one atlas page and writes the XML that tells where each glyph
// sits and how to place it. BuildFont opens the faces, loads each character from the first face
// that has it and lets Compose add outline and shadow. The images then go to PackAtlas, and the
// frames that come back are matched to their glyphs by index. Library and Face own the FreeType
// handles; a Library has to outlive the faces opened from it.
struct Library {
  FT_Library handle = nullptr;
  Library() {
    if (FT_Init_FreeType(&handle)) throw AssetError("font: cannot start FreeType");
  }
  ~Library() { FT_Done_FreeType(handle); }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
};

// Owns one FreeType face. When opening fails the constructor throws, so the destructor only ever
// runs on an opened handle. Copying is deleted because two owners would release the same handle
// twice.
struct Face {
  FT_Face handle = nullptr;
  Face(FT_Library library, const fs::path& file, int size) {
    if (FT_New_Face(library, file.c_str(), 0, &handle)) throw AssetError("font: cannot open " + file.string());
    // A width of 0 tells FreeType to use the same value as the height.
    FT_Set_Pixel_Sizes(handle, 0, static_cast<FT_UInt>(size));
  }
  ~Face() { FT_Done_Face(handle); }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
};

// One rendered character. left and top are the bearings of the padded image, measured from the pen
// position and the baseline, and advance is in whole pixels.
struct Glyph {
  char32_t id = 0;
  PixelImage image;  // empty for glyphs without pixels
  int left = 0, top = 0, advance = 0;
};

// Coverage as alpha, in colour; the effect layers go beneath.
PixelImage Compose(const FT_Bitmap& bitmap, const FontStyle& style) {
  // The margin is the same on all four sides. The right and bottom need room for the outline plus
  // the shifted shadow; an outline of 2 and a shadow of 3 widen the image by 10.
  const int pad = style.outline + style.shadow;
  const int w = static_cast<int>(bitmap.width) + 2 * pad, h = static_cast<int>(bitmap.rows) + 2 * pad;
  std::vector<int> cover(static_cast<std::size_t>(w) * h, 0);
  for (unsigned y = 0; y < bitmap.rows; ++y) {
    for (unsigned x = 0; x < bitmap.width; ++x) {
      // FreeType rows are pitch bytes apart, which can be more than width, so the source index
      // must not use the width.
      cover[(y + pad) * w + x + pad] = bitmap.buffer[y * bitmap.pitch + x];
    }
  }
  std::vector<int> outline = cover;
  if (style.outline > 0) {
    const int r = style.outline;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        int best = 0;
        for (int dy = -r; dy <= r; ++dy) {
          for (int dx = -r; dx <= r; ++dx) {
            // Keeps the offsets within a disc; the extra r rounds it. For r = 1 the limit is 2, so
            // the diagonals count too; for r = 2 it is 6, which keeps (2,1) with 5 and drops the
            // corner (2,2) with 8.
            if (dx * dx + dy * dy > r * r + r) continue;
            const int sx = x + dx, sy = y + dy;
            if (sx >= 0 && sy >= 0 && sx < w && sy < h) best = std::max(best, cover[sy * w + sx]);
          }
        }
        outline[y * w + x] = best;
      }
    }
  }
  PixelImage image(w, h);
  const platform::image::Rgba dark{40, 28, 20, 255};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int sx = x - style.shadow, sy = y - style.shadow;
      // The shadow is the outlined shape moved right and down, at three quarters of its coverage.
      // Without an outline, the array still holds the plain glyph coverage, so a shadow works
      // alone.
      const int shadow = style.shadow > 0 && sx >= 0 && sy >= 0 ? outline[sy * w + sx] * 3 / 4 : 0;
      const int back = std::max(style.outline > 0 ? outline[y * w + x] : 0, shadow);
      const int front = cover[y * w + x];
      // "Over" of white glyph coverage on the dark effect layer.
      const int a = front + back * (255 - front) / 255;
      // Leaves the pixel as the image was created and keeps mix from dividing by zero.
      if (a == 0) continue;
      auto mix = [&](int light, int darkC) {
        // Dividing by a gives straight, not premultiplied, colour. With front 128 and back 255, a
        // is 255 and red is (255 * 128 + 40 * 127) / 255 = 147.
        return static_cast<std::uint8_t>((light * front + darkC * back * (255 - front) / 255) / a);
      };
      image.Set(x, y, {mix(255, dark.r), mix(255, dark.g), mix(255, dark.b), static_cast<std::uint8_t>(a)});
    }
  }
  return image;
}

}  // namespace

void BuildFont(const FontStyle& style, const std::set<char32_t>& characters, const fs::path& outDir) {
  // Declared before the faces so that it is destroyed after them; FreeType's shutdown would
  // otherwise release faces that still have an owner.
  Library library;
  std::vector<std::unique_ptr<Face>> faces;
  for (const auto& file : style.faces) faces.push_back(std::make_unique<Face>(library.handle, file, style.size));
  if (faces.empty()) throw AssetError("font: " + style.name + " has no face");
  // The first face sets ascender and line height for the whole font, so glyphs drawn by the other
  // faces share its baseline.
  const FT_Face main = faces.front()->handle;
  const int pad = style.outline + style.shadow;

  std::vector<Glyph> glyphs;
  for (char32_t c : characters) {
    FT_Face face = nullptr;
    for (const auto& f : faces) {
      if (FT_Get_Char_Index(f->handle, c) != 0) {
        face = f->handle;
        break;
      }
    }
    if (!face) continue;  // no face draws it; the text shows nothing there
    if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) continue;
    // The slot belongs to the face and the next load into that face overwrites it, so Compose has
    // to copy the pixels within this pass.
    const FT_GlyphSlot slot = face->glyph;
    Glyph g;
    g.id = c;
    g.left = slot->bitmap_left - pad;
    g.top = slot->bitmap_top + pad;
    // FreeType gives the advance in 26.6 fixed point; the shift by 6 leaves whole pixels.
    g.advance = static_cast<int>(slot->advance.x >> 6) + style.outline;
    if (slot->bitmap.width > 0 && slot->bitmap.rows > 0) g.image = Compose(slot->bitmap, style);
    glyphs.push_back(std::move(g));
  }

  std::vector<Sprite> sprites;
  std::vector<std::size_t> spriteGlyph;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    // A glyph without pixels, such as a space, gets no sprite but stays in glyphs, so its advance
    // still reaches the XML with a zero-sized rectangle.
    if (glyphs[i].image.Empty()) continue;
    sprites.push_back({std::to_string(glyphs[i].id), glyphs[i].image});
    spriteGlyph.push_back(i);
  }
  const Atlas atlas = PackAtlas(sprites);
  // Maps a glyph index to its frame, relying on frames being in the order of the sprites. The
  // pointers stay valid because atlas is const and lives to the end of the function.
  std::map<std::size_t, const AtlasFrame*> frameOf;
  for (std::size_t s = 0; s < spriteGlyph.size(); ++s) frameOf[spriteGlyph[s]] = &atlas.frames[s];

  const int ascender = static_cast<int>(main->size->metrics.ascender >> 6);
  const int lineHeight = static_cast<int>(main->size->metrics.height >> 6) + 2 * style.outline;
  pugi::xml_document doc;
  pugi::xml_node font = doc.append_child("font");
  pugi::xml_node info = font.append_child("info");
  info.append_attribute("face") = style.name.c_str();
  info.append_attribute("size") = style.size;
  info.append_attribute("bold") = 1;
  info.append_attribute("outline") = style.outline;
  pugi::xml_node common = font.append_child("common");
  common.append_attribute("lineHeight") = lineHeight;
  common.append_attribute("base") = ascender + style.outline;
  common.append_attribute("scaleW") = atlas.page.Width();
  common.append_attribute("scaleH") = atlas.page.Height();
  common.append_attribute("pages") = 1;
  pugi::xml_node page = font.append_child("pages").append_child("page");
  page.append_attribute("id") = 0;
  page.append_attribute("file") = (style.name + ".png").c_str();
  pugi::xml_node chars = font.append_child("chars");
  chars.append_attribute("count") = static_cast<unsigned>(glyphs.size());
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    const AtlasFrame* f = frameOf.count(i) ? frameOf[i] : nullptr;
    pugi::xml_node ch = chars.append_child("char");
    ch.append_attribute("id") = static_cast<unsigned>(g.id);
    ch.append_attribute("x") = f ? f->x : 0;
    ch.append_attribute("y") = f ? f->y : 0;
    ch.append_attribute("width") = f ? f->width : 0;
    ch.append_attribute("height") = f ? f->height : 0;
    ch.append_attribute("xoffset") = g.left + (f ? f->offsetX : 0);
    // Turns a height above the baseline into a distance below the line's top. With ascender 20,
    // outline 2, no shadow and a bitmap top of 15, g.top is 17 and the offset 5, before the
    // frame's own offset: the glyph proper then starts at row 7, 15 rows above the base at 22.
    ch.append_attribute("yoffset") = ascender + style.outline - g.top + (f ? f->offsetY : 0);
    ch.append_attribute("xadvance") = g.advance;
    ch.append_attribute("page") = 0;
    ch.append_attribute("chnl") = 15;
  }
  font.append_child("kernings").append_attribute("count") = 0;
  std::ostringstream xml;
  doc.save(xml, "  ", pugi::format_default, pugi::encoding_utf8);
  // The page is saved before WriteText runs, so the folder must already exist here.
  fs::create_directories(outDir);
  if (!atlas.page.SavePng((outDir / (style.name + ".png")).string())) throw AssetError("font: cannot write page");
  WriteText(outDir / (style.name + ".xml"), xml.str());
}

}  // namespace tools::assetc
