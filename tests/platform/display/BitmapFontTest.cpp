// Font XML parsing and the glyph layout of ArrangeChars.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestFonts.h"
#include "platform/core/Trace.h"
#include "platform/display/BitmapFont.h"
#include "tests/support/InputFile.h"

namespace platform::display {
namespace {
using display_test::BlockFont;

// A copy of what the tests compare, independent of the font's pooled entries.
struct Placed {
  int id;
  double x, y, scale;
};

// Lays out the text and copies the result before recharging the pool, because recharged entries
// are handed out again by the next layout.
std::vector<Placed> Arrange(BitmapFont& f, double w, double h, const std::string& text, double size, HAlign ha,
                            VAlign va, bool autoScale, bool kerning = true, double leading = 0) {
  std::vector<Placed> out;
  for (auto* c : f.ArrangeChars(w, h, text, size, ha, va, autoScale, kerning, leading))
    out.push_back({c->charId, c->x, c->y, c->scale});
  f.RechargePool();
  return out;
}

void ExpectPlaced(const std::vector<Placed>& got, const std::vector<Placed>& want) {
  // Ends the helper on a size mismatch, so the loop below cannot index past the shorter list.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].id, want[i].id);
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9);
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9);
    EXPECT_NEAR(got[i].scale, want[i].scale, 1e-9);
  }
}

TEST(BitmapFontTest, ParsesMetricsPagesAndKernings) {
  auto f = BlockFont();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Name(), "Block");
  EXPECT_EQ(f->Size(), 10);
  EXPECT_EQ(f->LineHeight(), 12);
  EXPECT_EQ(f->Baseline(), 10);
  const BitmapChar* v = f->GetChar('V');
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->width, 6);
  // The pair is kept with its second glyph and looked up by the first: this is the shift of a V
  // that follows an A.
  EXPECT_EQ(v->Kerning('A'), -2);
  // A space has no picture; it only moves the pen.
  EXPECT_EQ(f->GetChar(' ')->texture, nullptr);
  EXPECT_EQ(BitmapFont::PageFilesOf(display_test::BlockFontXml()).at(0), "block.png");
}

TEST(BitmapFontTest, RejectsBadXml) {
  auto page = display_test::BlockFontPage();
  const std::pair<const char*, std::string> cases[] = {
      {"malformed", "<font><info"},
      {"wrong root", "<TextureAtlas/>"},
      {"no line height", "<font><info size='10'/></font>"},
      {"missing page",
       "<font><info size='10'/><common lineHeight='12'/><chars><char id='65' width='1' height='1' "
       "page='3'/></chars></font>"},
      {"outside the page",
       "<font><info size='10'/><common lineHeight='12'/><chars><char id='65' x='127' width='9' "
       "height='1'/></chars></font>"},
  };
  for (const auto& [name, xml] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(BitmapFont::FromXml(page, xml));
  }
}

TEST(BitmapFontTest, RefusesNumbersThatAreNotFiniteOrAreAbsurd) {
  auto page = display_test::BlockFontPage();
  for (const char* file : {"font-size-1e17.fnt", "font-size-nan.fnt", "font-line-height-inf.fnt", "font-char-x-nan.fnt",
                           "font-advance-inf.fnt", "font-kerning-nan.fnt"}) {
    SCOPED_TRACE(file);
    auto r = BitmapFont::FromXml(page, test_support::InputText(file));
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.Error().message.empty());
  }
}

TEST(BitmapFontTest, PlacesGlyphsWithAlignmentScaleAndKerning) {
  auto f = BlockFont();
  // Each letter advances by 7, and its picture starts 2 below the top of the line.
  ExpectPlaced(Arrange(*f, 100, 20, "AB", 10, HAlign::Left, VAlign::Top, false), {{'A', 0, 2, 1}, {'B', 7, 2, 1}});
  // Kerning pulls the V back by 2, from 7 to 5. The next call switches kerning off and gets 7
  // again.
  ExpectPlaced(Arrange(*f, 100, 20, "AV", 10, HAlign::Left, VAlign::Top, false), {{'A', 0, 2, 1}, {'V', 5, 2, 1}});
  ExpectPlaced(Arrange(*f, 100, 20, "AV", 10, HAlign::Left, VAlign::Top, false, false),
               {{'A', 0, 2, 1}, {'V', 7, 2, 1}});
  // Centre: the line is 14 wide and 12 high.
  ExpectPlaced(Arrange(*f, 100, 20, "AB", 10, HAlign::Center, VAlign::Center, false),
               {{'A', 43, 6, 1}, {'B', 50, 6, 1}});
  // Right: 100 - 14 = 86. Bottom: 20 - 12 = 8, plus the glyph's own offset of 2 makes 10.
  ExpectPlaced(Arrange(*f, 100, 20, "AB", 10, HAlign::Right, VAlign::Bottom, false),
               {{'A', 86, 10, 1}, {'B', 93, 10, 1}});
  // Size 20 in a font of size 10 gives scale 2, which doubles the vertical offset to 4.
  ExpectPlaced(Arrange(*f, 100, 40, "A", 20, HAlign::Left, VAlign::Top, false), {{'A', 0, 4, 2}});
  // Trailing spaces do not shift a centred line.
  ExpectPlaced(Arrange(*f, 100, 20, "AB  ", 10, HAlign::Center, VAlign::Top, false),
               {{'A', 43, 2, 1}, {'B', 50, 2, 1}});
}

TEST(BitmapFontTest, BreaksLinesOnlyAtSpacesAndLineFeeds) {
  auto f = BlockFont();
  // The whole text is 32 wide with its space of 4, too much for 20, so CD moves one line height
  // down: 12 + 2 = 14.
  ExpectPlaced(Arrange(*f, 20, 40, "AB CD", 10, HAlign::Left, VAlign::Top, false),
               {{'A', 0, 2, 1}, {'B', 7, 2, 1}, {'C', 0, 14, 1}, {'D', 7, 14, 1}});
  {
    SCOPED_TRACE("a no-break space is drawn as a space and never breaks");
    // The literal is written in two pieces because C and D are hexadecimal digits and would
    // otherwise be read as part of the escape before them.
    ExpectPlaced(Arrange(*f, 20, 40,
                         "AB\xC2\xA0"
                         "CD",
                         10, HAlign::Left, VAlign::Top, false),
                 {{'A', 0, 2, 1}, {'B', 7, 2, 1}, {'C', 18, 2, 1}, {'D', 25, 2, 1}});
  }
  ExpectPlaced(Arrange(*f, 100, 40, "A\nB", 10, HAlign::Left, VAlign::Top, false), {{'A', 0, 2, 1}, {'B', 0, 14, 1}});
  {
    SCOPED_TRACE("malformed UTF-8 and glyphs the font lacks show the fallback");
    // The stray FF byte and the cut-off C3 sequence give one fallback each, and the bracket after
    // C3 survives. The well-formed euro sign gives a third fallback because the font has no glyph
    // for it.
    ExpectPlaced(Arrange(*f, 100, 40,
                         "A\xFF\xC3(\xE2\x82\xAC"
                         "B",
                         10, HAlign::Left, VAlign::Top, false),
                 {{'A', 0, 2, 1}, {'?', 7, 2, 1}, {'?', 14, 2, 1}, {'(', 21, 2, 1}, {'?', 28, 2, 1}, {'B', 35, 2, 1}});
  }
  {
    SCOPED_TRACE("a word is never split");
    ExpectPlaced(Arrange(*f, 12, 40, "ABCD", 10, HAlign::Left, VAlign::Top, false),
                 {{'A', 0, 2, 1}, {'B', 7, 2, 1}, {'C', 14, 2, 1}, {'D', 21, 2, 1}});
  }
  {
    SCOPED_TRACE("lines below the box are not drawn");
    // The first line ends at 12 and the second would end at 24, past the box height of 20, so
    // layout stops after A.
    ExpectPlaced(Arrange(*f, 100, 20, "A\nB\nC", 10, HAlign::Left, VAlign::Top, false), {{'A', 0, 2, 1}});
  }
  // Leading is added between lines: 12 + 3 + 2 = 17.
  ExpectPlaced(Arrange(*f, 100, 40, "A\nB", 10, HAlign::Left, VAlign::Top, false, true, 3),
               {{'A', 0, 2, 1}, {'B', 0, 17, 1}});
}

TEST(BitmapFontTest, AutoScaleFindsTheLargestSizeThatFits) {
  auto f = BlockFont();
  struct Case {
    const char* text;
    double width, height, size, chosenScale;
  };
  // The size drops in steps of one point until the text fits. For "AB CD EF", two words need 32 at
  // size 10, so each gets a line and the height is 36. At 9 they need 28.8, which fits in 30, and
  // two lines are 21.6 high.
  const Case cases[] = {
      {"ABCDEFGHIJ", 35, 20, 10, 0.5},   // one word of 69: size 5 is the first at or below 35/69
      {"AB CD EF", 30, 30, 10, 0.9},     // three lines at 10 are too high; two fit at 9
      {"AB", 100, 20, 10, 1},            // fits: the size is not raised
      {"AB", 100, 6, 10, 0.5},           // the line height decides
      {"ABCDEFGHIJ", 10, 100, 10, 0.3},  // stops at the smallest size, 3
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto placed = Arrange(*f, c.width, c.height, c.text, c.size, HAlign::Left, VAlign::Top, true);
    // Guards the access to the first entry below.
    ASSERT_FALSE(placed.empty());
    EXPECT_NEAR(placed[0].scale, c.chosenScale, 1e-9);
  }
}

TEST(BitmapFontTest, AutoScaleEndsWhenSubtractingAPointChangesNothing) {
  // Above 2^53 one point less is the same number; the shrinking must still end.
  BitmapFont huge("Huge", 1e17, 1.2e17, 1e17);
  BitmapChar a;
  a.charId = 'A';
  a.width = 6e16;
  a.height = 8e16;
  a.xAdvance = 7e16;
  huge.AddChar(a);
  // Doubles near 1e17 are 16 apart, so taking away 1 rounds back to the same number. Both the
  // default size, asked for with -1, and the explicit one must get out of the shrinking loop.
  for (double size : {-1.0, 1e17}) {
    SCOPED_TRACE(size);
    TextLayoutOptions o{50, 20, size, HAlign::Left, VAlign::Top, true};
    std::vector<CharLocation> out;
    EXPECT_GT(huge.Layout("AAAA", o, out), 1e16) << "no pass count reaches a size that fits";
  }
}

TEST(BitmapFontTest, PoolEntriesStayValidUntilRecharged) {
  auto f = BlockFont();
  auto first = f->ArrangeChars(100, 20, "AB", 10, HAlign::Left, VAlign::Top, false, true, 0);
  // No recharge comes between the two layouts, so the pool has to grow to 2 + 3 = 5 entries.
  auto second = f->ArrangeChars(100, 20, "CDE", 10, HAlign::Left, VAlign::Top, false, true, 0);
  EXPECT_EQ(f->PoolSize(), 5u);
  EXPECT_EQ(first[1]->charId, 'B') << "a later layout does not overwrite earlier entries";
  EXPECT_EQ(second[2]->charId, 'E');
  f->RechargePool();
  auto again = f->ArrangeChars(100, 20, "XY", 10, HAlign::Left, VAlign::Top, false, true, 0);
  EXPECT_EQ(f->PoolSize(), 5u) << "recharged entries are reused";
  // Compares pointers, not contents: the very same entry is handed out again.
  EXPECT_EQ(again[0], first[0]);
}

TEST(BitmapFontTest, MissingCharactersShowTheFallbackAndTraceOncePerFont) {
  std::vector<std::string> traced;
  // Set before any layout so that the first miss is caught, and removed at the end because it
  // refers to a local vector.
  platform::core::SetTraceSink([&](std::string_view line) { traced.emplace_back(line); });
  auto font = display_test::BlockFont();
  auto other = display_test::BlockFont();
  const auto* question = font->GetChar('?');
  ASSERT_NE(question, nullptr);
  struct Case {
    std::string text;
    std::vector<int> drawn;  // the glyph ids laid out, in order
  };
  // "é" (U+00E9) and "名" (U+540D) are not in the font; a tab and U+0085 are control characters.
  for (const Case& c : {Case{"A\xC3\xA9"
                             "B",
                             {'A', '?', 'B'}},
                        Case{"\xE5\x90\x8D", {'?'}}, Case{"A\tB\xC2\x85", {'A', 'B'}}}) {
    // The accented letter and the Chinese one each turn into the fallback, while the control
    // characters leave nothing behind.
    std::vector<int> drawn;
    for (const auto* loc : font->ArrangeChars(200, 50, c.text, -1, HAlign::Left, VAlign::Top, false))
      drawn.push_back(loc->charId);
    font->RechargePool();
    EXPECT_EQ(drawn, c.drawn) << c.text;
  }
  // Two different characters were missing, but only the first one is reported.
  EXPECT_EQ(
      std::count_if(traced.begin(), traced.end(),
                    [](const std::string& l) { return l.find("font 'Block' has no glyph") != std::string::npos; }),
      1)
      << "one trace for the font's first miss";
  other->ArrangeChars(200, 50, "\xC3\xA9");
  // Counts across both fonts: this character was also the first miss of the other font, hence 2.
  EXPECT_EQ(std::count_if(traced.begin(), traced.end(),
                          [](const std::string& l) { return l.find("has no glyph for U+00E9") != std::string::npos; }),
            2)
      << "each font traces its own first miss";
  platform::core::SetTraceSink(nullptr);
}

}  // namespace
}  // namespace platform::display
