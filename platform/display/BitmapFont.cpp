// Bitmap font parsing and the text layout shared by TextField and ArrangeChars.
#include "platform/display/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/codec/XmlDocument.h"
#include "platform/core/Trace.h"
#include "platform/display/detail/Metric.h"
#include "platform/display/detail/Utf8.h"

namespace platform::display {
namespace {
constexpr char32_t NEWLINE = 0x0A;
constexpr char32_t SPACE = 0x20;
constexpr char32_t NO_BREAK_SPACE = 0xA0;
constexpr char32_t QUESTION_MARK = 0x3F;
constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
constexpr double MIN_AUTO_SIZE = 3;
// Each auto-scale pass takes one point off; past 2^53 that changes nothing, so passes are counted.
constexpr int MAX_AUTO_PASSES = 1000;

// One line of a layout pass, in font units: alignment and scaling come only after the last pass.
struct Line {
  std::vector<CharLocation> chars;
  double right = 0;  // the pen position after the last glyph that is not a space
};
}  // namespace

// Builds the font step by step and hands it out only at the end, so a failure at any check drops
// the half-built font.
struct BitmapFontParser {
  static core::Result<std::shared_ptr<BitmapFont>> Parse(const std::map<int, std::shared_ptr<Texture>>& pages,
                                                         std::string_view xml) {
    using R = core::Result<std::shared_ptr<BitmapFont>>;
    auto parsed = codec::XmlDocument::Parse(xml);
    if (!parsed) return R::Fail("font: " + parsed.Error().message, parsed.Error().offset);
    auto fontNode = parsed.Value().Root();
    if (fontNode.Name() != "font") return R::Fail("font: the root is not font");
    if (pages.empty() || !pages.begin()->second) return R::Fail("font: no page texture");
    // The page with the lowest id sets the scale of the font-wide values and kernings; each glyph
    // is divided by the scale of its own page. At scale 2 a size of 64 becomes 32 points.
    double scale = pages.begin()->second->Scale();
    auto info = fontNode.Child("info");
    auto common = fontNode.Child("common");
    double size = std::abs(info.AttributeDouble("size")) / scale;
    double lineHeight = common.AttributeDouble("lineHeight") / scale;
    double base = common.AttributeDouble("base") / scale;
    if (size <= 0 || lineHeight <= 0) return R::Fail("font: missing size or lineHeight");
    if (!detail::IsMetric(size) || !detail::IsMetric(lineHeight) || !detail::IsMetric(base))
      return R::Fail("font: size, lineHeight or base is not a sane number");
    auto font = std::make_shared<BitmapFont>(info.Attribute("face"), size, lineHeight, base);
    font->bold = info.AttributeInt("bold") != 0;
    for (const auto& [id, tex] : pages) {
      if (!tex) return R::Fail("font: a missing page texture");
      font->pages.push_back(tex);
    }
    for (auto c : fontNode.Child("chars").Children("char")) {
      auto offset = c.Offset();
      int page = c.AttributeInt("page");
      auto it = pages.find(page);
      if (it == pages.end()) return R::Fail("font: a char on a missing page", offset);
      const auto& tex = it->second;
      BitmapChar g;
      g.charId = c.AttributeInt("id");
      double s = tex->Scale();
      Rectangle region{c.AttributeDouble("x") / s, c.AttributeDouble("y") / s, c.AttributeDouble("width") / s,
                       c.AttributeDouble("height") / s};
      // The small tolerance lets a glyph touch the page's edge although the divisions by the scale
      // may round.
      if (!detail::IsMetric(region) || region.x < 0 || region.y < 0 || region.width < 0 || region.height < 0 ||
          region.Right() > tex->Width() + 1e-6 || region.Bottom() > tex->Height() + 1e-6)
        return R::Fail("font: a char lies outside its page", offset);
      g.xOffset = c.AttributeDouble("xoffset") / s;
      g.yOffset = c.AttributeDouble("yoffset") / s;
      g.xAdvance = c.AttributeDouble("xadvance") / s;
      if (!detail::IsMetric(g.xOffset) || !detail::IsMetric(g.yOffset) || !detail::IsMetric(g.xAdvance))
        return R::Fail("font: a char's offset or advance is not a sane number", offset);
      g.width = region.width;
      g.height = region.height;
      // A glyph without area, such as a space, gets no texture but keeps its advance, so it still
      // moves the pen.
      if (region.width > 0 && region.height > 0) g.texture = Texture::FromTexture(tex, region);
      font->AddChar(std::move(g));
    }
    // Read after the chars because each amount is stored on the second glyph of its pair. A pair
    // whose second glyph is absent is skipped, yet a bad amount fails the font even then.
    for (auto k : fontNode.Child("kernings").Children("kerning")) {
      auto it = font->chars.find(k.AttributeInt("second"));
      double amount = k.AttributeDouble("amount") / scale;
      if (!detail::IsMetric(amount)) return R::Fail("font: a kerning is not a sane number", k.Offset());
      if (it != font->chars.end()) it->second.kernings[k.AttributeInt("first")] = amount;
    }
    return font;
  }
};

core::Result<std::shared_ptr<BitmapFont>> BitmapFont::FromXml(const std::map<int, std::shared_ptr<Texture>>& pages,
                                                              std::string_view xml) {
  return BitmapFontParser::Parse(pages, xml);
}

// The single page gets id 0, so a char that names another page makes the parse fail.
core::Result<std::shared_ptr<BitmapFont>> BitmapFont::FromXml(std::shared_ptr<Texture> page, std::string_view xml) {
  return BitmapFontParser::Parse({{0, std::move(page)}}, xml);
}

// Needs no textures, so the page files can be found before FromXml is called. Text that does not
// parse gives an empty map, just like a font without pages.
std::map<int, std::string> BitmapFont::PageFilesOf(std::string_view xml) {
  std::map<int, std::string> files;
  auto parsed = codec::XmlDocument::Parse(xml);
  if (!parsed || parsed.Value().Root().Name() != "font") return files;
  for (auto p : parsed.Value().Root().Child("pages").Children("page"))
    files[p.AttributeInt("id")] = p.Attribute("file");
  return files;
}

BitmapFont::BitmapFont(std::string name, double size, double lineHeight, double baseline)
    : name(std::move(name)), size(size), lineHeight(lineHeight), baseline(baseline) {}

// The id is read before the glyph is moved away. A repeated id replaces the earlier glyph and
// still raises the revision.
void BitmapFont::AddChar(BitmapChar glyph) {
  int id = glyph.charId;
  chars.insert_or_assign(id, std::move(glyph));
  ++revision;
}

const BitmapChar* BitmapFont::GetChar(int charId) const {
  auto it = chars.find(charId);
  return it == chars.end() ? nullptr : &it->second;
}

const BitmapChar* BitmapFont::GlyphFor(char32_t cp) const {
  if (cp == NO_BREAK_SPACE) cp = SPACE;
  // Must come before the cast, which keeps the lookup to values that fit an int.
  if (cp > 0x10FFFF) return nullptr;
  if (const BitmapChar* g = GetChar(static_cast<int>(cp))) return g;
  // Control characters are never drawn; any other character the font lacks shows as the
  // fallback glyph, so a name from outside never loses letters without a sign.
  if (cp < SPACE || (cp >= 0x7F && cp < 0xA0)) return nullptr;
  const BitmapChar* fallback = GetChar(static_cast<int>(REPLACEMENT_CHARACTER));
  if (!fallback) fallback = GetChar(static_cast<int>(QUESTION_MARK));
  if (!missTraced) {
    missTraced = true;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    core::Trace("display: font '" + name + "' has no glyph for " + code + (fallback ? "; the fallback is drawn" : "") +
                " (later misses of this font are not traced)");
  }
  return fallback;
}

// Lays the text out in font units, dividing the box by the scale instead of multiplying each
// metric, and scales only the final positions. A negative fontSize means the font's own size. With
// autoScale each failed pass starts over one point smaller; the size finally used is returned.
double BitmapFont::Layout(std::string_view text, const TextLayoutOptions& o, std::vector<CharLocation>& out) const {
  out.clear();
  double chosen = o.fontSize < 0 ? size : o.fontSize;
  if (text.empty() || size <= 0 || chosen <= 0) return chosen;
  std::vector<char32_t> cps = detail::DecodeUtf8(text);
  std::vector<Line> lines;
  double scale = 1, boxW = 0, boxH = 0;
  for (int pass = 1;; ++pass) {
    // For a font of size 32 drawn at 16 the scale is 0.5, so a box 200 wide holds 400 units.
    scale = chosen / size;
    boxW = o.width / scale;
    boxH = o.height / scale;
    lines.clear();
    bool fits = true;
    Line line;
    double penX = 0, penY = 0;
    int lastChar = -1;
    std::size_t lineStart = 0, lastSpace = SIZE_MAX;
    auto endLine = [&]() -> bool {
      lines.push_back(std::move(line));
      line = Line{};
      penX = 0;
      lastChar = -1;
      lastSpace = SIZE_MAX;
      // The next line's bottom must stay inside the box. With lineHeight 20, no leading and a box
      // of 50, a second line ends at 40 and fits, a third would end at 60 and does not.
      if (penY + o.leading + 2 * lineHeight > boxH) return false;
      penY += lineHeight + o.leading;
      return true;
    };
    if (lineHeight > boxH) fits = false;
    for (std::size_t i = 0; i < cps.size() && fits; ++i) {
      char32_t cp = cps[i];
      if (cp == NEWLINE) {
        if (!endLine()) fits = false;
        lineStart = i + 1;
        continue;
      }
      const BitmapChar* g = GlyphFor(cp);
      if (!g) continue;
      if (cp == SPACE) lastSpace = i;
      // lastChar is -1 at the start of a line, so no kerning is carried over a break.
      if (o.kerning) penX += g->Kerning(lastChar);
      CharLocation loc{g, g->charId, penX + g->xOffset, penY + g->yOffset, 1, g->width, g->height};
      penX += g->xAdvance;
      lastChar = g->charId;
      if (cp != SPACE && cp != NO_BREAK_SPACE) line.right = penX;
      // Tests the glyph's drawn width, not its advance, so a space of width 0 never causes a wrap.
      if (loc.x + g->width > boxW && g->width > 0) {
        if (lastSpace != SIZE_MAX && lastSpace > lineStart) {
          // Move the word after the last space to the next line; the space itself is dropped.
          std::size_t keep = 0;
          // Characters without a glyph have no entry in line.chars, so the ones to keep are
          // counted rather than taken from the indices. If "ab cd" overflows at d, keep is 2 and c
          // goes along with the space.
          for (std::size_t k = lineStart; k < lastSpace; ++k)
            if (cps[k] != NEWLINE && GlyphFor(cps[k])) ++keep;
          line.chars.resize(keep);
          // The old value included the word now removed. Taking xOffset off x gives back the pen
          // position, to which the advance is added.
          line.right = 0;
          for (const auto& c : line.chars)
            if (c.charId != static_cast<int>(SPACE))
              line.right = std::max(line.right, c.x - c.glyph->xOffset + c.glyph->xAdvance);
          // The loop's increment resumes after the space, so the moved word is laid out again from
          // the new line's start.
          i = lastSpace;
          lineStart = lastSpace + 1;
          if (!endLine()) fits = false;
          continue;
        }
        // A word wider than the box stays whole; only a smaller size can make it fit.
        if (o.autoScale) fits = false;
      }
      line.chars.push_back(loc);
    }
    // When all fits, even an empty last line counts, so a trailing newline affects vertical
    // alignment. After a failed break line is empty and is not added twice.
    if (fits || line.chars.size() > 0) lines.push_back(std::move(line));
    // Without autoScale, or at the smallest size, the lines placed so far are used and the rest of
    // the text is left out.
    if (fits || !o.autoScale || chosen <= MIN_AUTO_SIZE || pass == MAX_AUTO_PASSES) break;
    chosen = std::max(MIN_AUTO_SIZE, chosen - 1);
  }
  // Three lines of height 20 with leading 2 give 2 * 22 + 20 = 64; no leading follows the last
  // line.
  double bottom = lines.empty() ? 0 : (lines.size() - 1) * (lineHeight + o.leading) + lineHeight;
  double yOffset = o.vAlign == VAlign::Bottom ? boxH - bottom : o.vAlign == VAlign::Center ? (boxH - bottom) / 2 : 0;
  for (const auto& l : lines) {
    // right leaves out trailing spaces, so they do not shift centered or right-aligned text.
    double xOffset = o.hAlign == HAlign::Right ? boxW - l.right : o.hAlign == HAlign::Center ? (boxW - l.right) / 2 : 0;
    for (const auto& c : l.chars) {
      // Glyphs without area have done their work in the layout and are not output.
      if (c.width <= 0 || c.height <= 0) continue;
      CharLocation placed = c;
      placed.x = scale * (c.x + xOffset + offsetX);
      placed.y = scale * (c.y + yOffset + offsetY);
      placed.scale = scale;
      out.push_back(placed);
    }
  }
  return chosen;
}

// Copies the layout into pool slots and returns pointers to them. They hold their values only
// until RechargePool lets a later call reuse the slots.
std::vector<CharLocation*> BitmapFont::ArrangeChars(double width, double height, std::string_view text, double fontSize,
                                                    HAlign hAlign, VAlign vAlign, bool autoScale, bool kerning,
                                                    double leading) {
  TextLayoutOptions o{width, height, fontSize, hAlign, vAlign, autoScale, kerning, leading};
  Layout(text, o, scratch);
  std::vector<CharLocation*> result;
  result.reserve(scratch.size());
  for (const auto& c : scratch) {
    // Growing the pool must leave earlier slots in place, since result already points at them.
    if (poolUsed == pool.size()) pool.emplace_back();
    CharLocation& slot = pool[poolUsed++];
    slot = c;
    result.push_back(&slot);
  }
  return result;
}

// Keeps the slots allocated and only hands them out again from the first.
void BitmapFont::RechargePool() { poolUsed = 0; }

// Afterwards pointers from GetChar and ArrangeChars are invalid, and Layout finds no glyph to
// place.
void BitmapFont::Dispose() {
  chars.clear();
  pages.clear();
  pool.clear();
  poolUsed = 0;
}

}  // namespace platform::display
