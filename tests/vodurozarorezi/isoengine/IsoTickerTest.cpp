// Floating labels: the text made once in its box, the icon sized to twice the text field's height
// beside the glyphs, and disposal.
#include <gtest/gtest.h>

#include "../utils/ToolkitFixtures.h"
#include "platform/display/BitmapFontRegistry.h"
#include "platform/display/Sprite.h"
#include "vodurozarorezi/isoengine/IsoTicker.h"

namespace vodurozarorezi::isoengine {
namespace {

using platform::display::Texture;

// Builds floating labels with a fixed test font and checks their layout and lifetime. The first
// SetText creates the text field and fixes its box, and later calls replace the words alone.
// SetIcon depends on that field for its height and position, so the text has to come first.
// Dispose releases both parts and takes the label out of its parent.
class IsoTickerTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::display::BitmapFontRegistry::Register(toolkit_test::FixedFont("Fixed")); }
  // The registry is static and outlives the fixture, so the font is cleared to keep it from
  // reaching other tests.
  void TearDown() override { platform::display::BitmapFontRegistry::Clear(); }
  static utils::TextFormat Format(double size = 10) { return {"Fixed", size, 0xFFFFFF, "left"}; }
};

TEST_F(IsoTickerTest, TheTextIsMadeOnceAndOnlyItsWordsChangeAfterwards) {
  IsoTicker ticker(true);
  EXPECT_TRUE(ticker.IsSmall);
  EXPECT_EQ(ticker.TickerText(), nullptr);
  ticker.SetText("+25", 120, 20, Format());
  const auto text = ticker.TickerText();
  ASSERT_TRUE(text && text->Text());
  EXPECT_EQ(text->TextSprite()->Parent(), &ticker);
  EXPECT_EQ(text->Text()->Text(), "+25");
  EXPECT_EQ(text->Text()->Width(), 120);
  EXPECT_EQ(text->Text()->Height(), 20);
  // The larger box and format are passed on purpose: the same text object must stay, still 120 by
  // 20.
  ticker.SetText("+40", 300, 90, Format(30));
  EXPECT_EQ(ticker.TickerText(), text);
  EXPECT_EQ(text->Text()->Text(), "+40");
  EXPECT_EQ(text->Text()->Width(), 120) << "the box stays";
  EXPECT_EQ(text->Text()->Height(), 20);
  EXPECT_EQ(ticker.NumChildren(), 1);
}

TEST_F(IsoTickerTest, TheIconIsTwiceAsHighAsTheTextFieldBesideTheGlyphs) {
  struct Case {
    double fieldHeight;
    double iconWidth, iconHeight;
    double scale;
  };
  // The scale is twice the field height over the icon height: 20 / 8 = 2.5, 40 / 40 = 1 and 40 /
  // 80 = 0.5. The icon width plays no part in it.
  const Case cases[] = {{10, 16, 8, 2.5}, {20, 30, 40, 1}, {20, 12, 80, 0.5}};
  for (const Case& c : cases) {
    IsoTicker ticker;
    ticker.SetIcon(Texture::Headless(16, 16));
    EXPECT_EQ(ticker.Icon(), nullptr) << "an icon needs its text first";
    ticker.SetText("x 3", 100, c.fieldHeight, Format());
    ticker.SetIcon(Texture::Headless(static_cast<int>(c.iconWidth), static_cast<int>(c.iconHeight)));
    const auto& icon = ticker.Icon();
    ASSERT_TRUE(icon);
    EXPECT_DOUBLE_EQ(icon->Height(), 2 * c.fieldHeight) << c.fieldHeight;
    EXPECT_DOUBLE_EQ(icon->scaleX, c.scale);
    EXPECT_DOUBLE_EQ(icon->scaleY, c.scale) << "it keeps its aspect ratio";
    const auto glyphs = ticker.TickerText()->Text()->TextBounds();
    EXPECT_GT(glyphs.width, 0);
    EXPECT_DOUBLE_EQ(icon->x, glyphs.x + glyphs.width + 5);
    // This centres the icon on the field. For a field height of 10, the icon is 20 high and runs
    // from -5 to 15, with its middle at 5.
    EXPECT_DOUBLE_EQ(icon->y, c.fieldHeight / 2 - c.fieldHeight);
  }
}

TEST_F(IsoTickerTest, DisposeReleasesTheTextAndTheIconAndLeavesTheParent) {
  auto parent = std::make_shared<platform::display::Sprite>();
  auto ticker = std::make_shared<IsoTicker>();
  parent->AddChild(ticker);
  ticker->SetText("Name", 80, 16, Format());
  ticker->SetIcon(Texture::Headless(8, 8));
  // The pointers are taken before disposal so that the parts can still be asked for their state
  // after the label has dropped them.
  const auto icon = ticker->Icon();
  const auto text = ticker->TickerText();
  ticker->Dispose();
  EXPECT_EQ(ticker->Parent(), nullptr);
  EXPECT_TRUE(text->IsDisposed());
  EXPECT_TRUE(icon->IsDisposed());
  EXPECT_EQ(parent->NumChildren(), 0);
  // The second call finds no parent, text or icon left and must do nothing.
  ticker->Dispose();
}

}  // namespace
}  // namespace vodurozarorezi::isoengine
