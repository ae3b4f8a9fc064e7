// A bitmap font: glyphs on one or more texture pages, parsed from the common "font" XML:
//   <font><info face="x" size="32" bold="0"/><common lineHeight="40" base="30"/>
//     <pages><page id="0" file="x.png"/></pages>
//     <chars><char id="65" x="0" y="0" width="20" height="24" xoffset="1" yoffset="4"
//                  xadvance="22" page="0"/></chars>
//     <kernings><kerning first="65" second="86" amount="-2"/></kernings></font>
// Metrics are in points (XML pixels divided by the page texture's scale). The layout here is
// the one TextField draws, so ArrangeChars gives callers the exact glyph placement.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/display/BitmapChar.h"
#include "platform/display/CharLocation.h"
#include "platform/display/TextAlign.h"
#include "platform/display/Texture.h"

namespace platform::display {

struct TextLayoutOptions {
  double width = 0;  // the box
  double height = 0;
  double fontSize = -1;  // points; negative means the font's own size
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Center;
  bool autoScale = false;  // fontSize is a ceiling: shrink until the text fits the box
  bool kerning = true;
  double leading = 0;  // extra space between lines, in points at the font's own size (scaled with the text)
};

class BitmapFont {
 public:
  // Pages by page id; a char on a missing page, malformed XML or a root that is not "font" is
  // an error.
  static core::Result<std::shared_ptr<BitmapFont>> FromXml(const std::map<int, std::shared_ptr<Texture>>& pages,
                                                           std::string_view xml);
  static core::Result<std::shared_ptr<BitmapFont>> FromXml(std::shared_ptr<Texture> page, std::string_view xml);
  // The "file" attributes of the pages, by page id (the loader pairs them with textures).
  static std::map<int, std::string> PageFilesOf(std::string_view xml);

  BitmapFont(std::string name, double size, double lineHeight, double baseline);

  const std::string& Name() const { return name; }
  double Size() const { return size; }
  bool Bold() const { return bold; }
  void SetBold(bool value) { bold = value; }
  // Distance from one line's top to the next at the font's own size; can be changed after loading.
  double LineHeight() const { return lineHeight; }
  void SetLineHeight(double value) {
    lineHeight = value;
    ++revision;
  }
  double Baseline() const { return baseline; }
  // Moves every glyph by this much (points at the font's own size), after loading as well.
  double OffsetX() const { return offsetX; }
  void SetOffsetX(double value) {
    offsetX = value;
    ++revision;
  }
  double OffsetY() const { return offsetY; }
  void SetOffsetY(double value) {
    offsetY = value;
    ++revision;
  }

  void AddChar(BitmapChar glyph);
  // Changes with every change of metrics or glyphs, so text fields know to lay out again.
  std::uint64_t Revision() const { return revision; }
  const BitmapChar* GetChar(int charId) const;
  // The glyph a character is drawn with: its own; for a printable character the font lacks,
  // U+FFFD or else "?" (the first such miss of each font is traced); none for control characters.
  const BitmapChar* GlyphFor(char32_t cp) const;
  const std::vector<std::shared_ptr<Texture>>& Pages() const { return pages; }

  // Lays out a text as a TextField of that box and those settings draws it. Returns one entry
  // per drawn glyph (glyphs without width or height, like the space, have none) in text order;
  // the entries come from this font's pool and stay valid until RechargePool.
  std::vector<CharLocation*> ArrangeChars(double width, double height, std::string_view text, double fontSize = -1,
                                          HAlign hAlign = HAlign::Center, VAlign vAlign = VAlign::Center,
                                          bool autoScale = true, bool kerning = true, double leading = 0);
  // Hands every pooled entry back for reuse.
  void RechargePool();
  std::size_t PoolSize() const { return pool.size(); }

  // The same layout into a caller's vector (no pool); TextField draws from this. Returns the
  // size chosen.
  double Layout(std::string_view text, const TextLayoutOptions& options, std::vector<CharLocation>& out) const;

  // Drops the pages and glyphs; idempotent.
  void Dispose();

 private:
  std::string name;
  double size;
  double lineHeight;
  double baseline;
  double offsetX = 0;
  double offsetY = 0;
  bool bold = false;
  mutable bool missTraced = false;
  std::uint64_t revision = 0;
  std::map<int, BitmapChar> chars;
  std::vector<std::shared_ptr<Texture>> pages;
  std::deque<CharLocation> pool;
  std::size_t poolUsed = 0;
  std::vector<CharLocation> scratch;
  friend struct BitmapFontParser;
};

}  // namespace platform::display
