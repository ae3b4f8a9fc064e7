// Text fields: the font registry, layout as drawn, text bounds and box sizing.
#include <gtest/gtest.h>

#include "TestFonts.h"
#include "platform/display/BitmapFontRegistry.h"
#include "platform/display/Painter.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace platform::display {
namespace {

// Checks text layout through the glyph list and the bounds, and drawing through the painter's quad
// counts. The fixture registers the block font before each test, so that fields find it by the
// name "Block", and clears the shared registry afterwards so that nothing carries over to the next
// test. The expected positions come from that font's metrics at size 10: glyphs of 6 x 8 at offset
// (0, 2), advance 7, line height 12.
class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override { BitmapFontRegistry::Register(display_test::BlockFont()); }
  void TearDown() override { BitmapFontRegistry::Clear(); }
};

TEST_F(TextFieldTest, GlyphsMatchArrangeChars) {
  const char* text = "AB CD EF GH";
  TextField field(40, 30, text, "Block", 10);
  field.SetAutoScale(true);
  field.SetHAlign(HAlign::Right);
  field.SetVAlign(VAlign::Bottom);
  field.SetLeading(1);
  auto font = BitmapFontRegistry::Get("Block");
  auto expected = font->ArrangeChars(40, 30, text, 10, HAlign::Right, VAlign::Bottom, true, true, 1);
  const auto& glyphs = field.Glyphs();
  ASSERT_EQ(glyphs.size(), expected.size());
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    EXPECT_EQ(glyphs[i].charId, expected[i]->charId);
    EXPECT_DOUBLE_EQ(glyphs[i].x, expected[i]->x);
    EXPECT_DOUBLE_EQ(glyphs[i].y, expected[i]->y);
    EXPECT_DOUBLE_EQ(glyphs[i].scale, expected[i]->scale);
  }
  font->RechargePool();
}

TEST_F(TextFieldTest, TextBoundsCoverTheDrawnGlyphs) {
  TextField field(100, 20, "AB", "Block", 10);
  field.SetHAlign(HAlign::Left);
  field.SetVAlign(VAlign::Top);
  // The second glyph starts at the first one's advance, so the width is 7 + 6 = 13; the y of 2 is
  // the glyph offset, not the top of the box.
  EXPECT_EQ(field.TextBounds(), (Rectangle{0, 2, 13, 8}));
  field.SetAutoScale(true);
  field.SetFontSize(20);
  field.SetHeight(12);  // at 20 a line is 24 high; it shrinks to 10
  EXPECT_EQ(field.ChosenSize(), 10);
  EXPECT_EQ(field.TextBounds(), (Rectangle{0, 2, 13, 8}));
  field.SetText("");
  EXPECT_TRUE(field.TextBounds().IsEmpty());
}

TEST_F(TextFieldTest, WidthAndHeightSetTheBox) {
  auto parent = std::make_shared<Sprite>();
  auto field = std::make_shared<TextField>(50, 20, "A", "Block");
  parent->AddChild(field);
  field->SetWidth(80);
  EXPECT_EQ(field->scaleX, 1);
  EXPECT_EQ(field->Width(), 80);
  EXPECT_EQ(field->GetBounds(parent.get()), (Rectangle{0, 0, 80, 20}));
  // x = 70 is beyond the old width of 50 and away from the single glyph, so the whole resized box
  // takes hits, not just the text.
  EXPECT_EQ(field->HitTest({70, 10}), field);
}

TEST_F(TextFieldTest, ChangedFontMetricsLayTheTextOutAgain) {
  TextField field(100, 40, "A\nB", "Block", 10);
  field.SetVAlign(VAlign::Top);
  EXPECT_EQ(field.Glyphs()[1].y, 14);
  // The metrics change on the font, not on the field, so the field has to notice it at the next
  // Glyphs() call. The second line then moves from 12 + 2 = 14 to 20 + 2 = 22.
  BitmapFontRegistry::Get("Block")->SetLineHeight(20);
  EXPECT_EQ(field.Glyphs()[1].y, 22);
  BitmapFontRegistry::Get("Block")->SetOffsetY(1);
  EXPECT_EQ(field.Glyphs()[0].y, 3);
}

TEST_F(TextFieldTest, AFontStaysAliveWhileATextUsesIt) {
  // A weak pointer watches the font without keeping it alive; a shared one here would make the
  // last check fail.
  std::weak_ptr<BitmapFont> weak = BitmapFontRegistry::Get("Block");
  {
    TextField field(100, 20, "AB", "Block", 10);
    EXPECT_EQ(field.Glyphs().size(), 2u);
    BitmapFontRegistry::Unregister("Block");
    EXPECT_FALSE(BitmapFontRegistry::Has("Block"));
    EXPECT_FALSE(weak.expired());
    // The name is no longer registered, so this new layout has to use the font that the field
    // already holds.
    field.SetText("ABC");
    EXPECT_EQ(field.Glyphs().size(), 3u);
  }
  EXPECT_TRUE(weak.expired()) << "released with the last text";
}

TEST_F(TextFieldTest, AMissingFontDrawsNothing) {
  TextField field(100, 20, "AB", "Nope", 10);
  EXPECT_TRUE(field.Glyphs().empty());
  EXPECT_EQ(field.Font(), nullptr);
  Painter painter(false);
  painter.BeginFrame({0, 0, 100, 100}, 100, 100, 100, 100, 0);
  painter.RenderObject(field);
  painter.EndFrame();
  EXPECT_EQ(painter.Stats().quads, 0);
}

TEST_F(TextFieldTest, BoldWithoutABoldFaceDrawsTwice) {
  auto field = std::make_shared<TextField>(100, 20, "AB", "Block", 10);
  Painter painter(false);
  auto count = [&] {
    painter.BeginFrame({0, 0, 100, 100}, 100, 100, 100, 100, 0);
    painter.RenderObject(*field);
    painter.EndFrame();
    return painter.Stats().quads;
  };
  EXPECT_EQ(count(), 2);
  field->SetBold(true);
  // The block font is registered with bold 0 only, so each of the two glyphs is drawn twice,
  // giving 4 quads.
  EXPECT_EQ(count(), 4);
}

}  // namespace
}  // namespace platform::display
