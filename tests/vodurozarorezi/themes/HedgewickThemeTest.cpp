// The theme's formats, colour tables and default scroll-bar style.
#include <gtest/gtest.h>

#include "platform/display/Texture.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::themes {
namespace {

// Checks the values a theme publishes through static members and the scroll-bar style it gives to
// new containers. Constructing a HedgewickTheme fills the static formats and colour tables, so a
// test builds one first and reads the statics afterwards; a later theme overwrites them. The plain
// 4 by 4 texture made here stands in for the atlas, as no test looks at its image. The last test
// goes through Make and the current theme, which it must clear again.
std::shared_ptr<platform::display::TextureAtlas> Atlas() {
  return std::make_shared<platform::display::TextureAtlas>(platform::display::Texture::FromColor(4, 4, 0xFFFFFF));
}

// The ticker size is 30 * scale * textScale. For the other two, scale counts only half: at scale
// 0.5 the bubble gets 40 * (0.5 + 0.5 / 2) = 30 and the avatar 50 * 0.75 = 37.5.
TEST(HedgewickThemeTest, ComputedSizesFollowScaleAndTextScale) {
  struct Case {
    double scale, textScale, ticker, bubble, avatar;
  } cases[] = {
      {1, 2, 60, 80, 100},  // low texture resolution
      {1, 1, 30, 40, 50},   // high
      {0.5, 1, 15, 30, 37.5},
  };
  for (const auto& c : cases) {
    // Built anew for each case, because the statics keep the sizes of the theme constructed last.
    HedgewickTheme theme(Atlas(), true, c.scale, 1, c.textScale);
    EXPECT_DOUBLE_EQ(HedgewickTheme::TickerHomeScreenTextFormat.size, c.ticker);
    EXPECT_DOUBLE_EQ(HedgewickTheme::TutorialBubbleTextFormat.size, c.bubble);
    EXPECT_DOUBLE_EQ(HedgewickTheme::HudAvatarTextFormat.size, c.avatar);
  }
}

TEST(HedgewickThemeTest, FormatsCarryFontColourAndAlignment) {
  HedgewickTheme theme(Atlas(), true, 1, 1, 1);
  struct Case {
    const utils::TextFormat& format;
    const char* font;
    double size;
    std::uint32_t color;
    const char* align;
  } cases[] = {
      {HedgewickTheme::PanelTitleTextFormat, "VuzazeroShadow", 200, 0xFFFFFF, ""},
      {HedgewickTheme::UiBlackCenterTextFormat, "Vuzazero", 200, 0x2B1D17, "center"},
      {HedgewickTheme::AttributePointsTextFormat, "Vuzazero", 200, 0x7F5200, "center"},
      {HedgewickTheme::UiWhiteRightTextFormat, "Vuzazero", 200, 0xFFFFFF, "right"},
      {HedgewickTheme::RankWidgetTextFormat, "Vuzazero", 200, 0x3A2903, "left"},
      {HedgewickTheme::CloudTransitionTitleTextFormat, "VuzazeroBig", 250, 0xFFFFFF, ""},
      {HedgewickTheme::TrapsIconRequiredCenterShadowTextFormat, "VuzazeroShadow", 200, 0xEFE7D0, "center"},
      {HedgewickTheme::GreenButtonDisabledPriceText, "Vuzazero", 200, 0xE6827C, "center"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.format.font, c.font);
    // Exact comparison works because the scale factors are all 1 and the sizes are whole numbers.
    EXPECT_EQ(c.format.size, c.size);
    EXPECT_EQ(c.format.color, c.color);
    EXPECT_EQ(c.format.align, c.align);
  }
  EXPECT_EQ(HedgewickTheme::TICKER_HOMESCREEN, "Ticker_Homescreen");
}

TEST(HedgewickThemeTest, ColourTablesLeaveOutWhatIsZero) {
  HedgewickTheme theme(Atlas());
  // Vectors compare by length too, so a table of two entries differs from the same one padded with
  // zeros. A zero can still be an entry, as in Brown and Green.
  EXPECT_EQ(HedgewickTheme::InfoPanel_Red, (std::vector<double>{0.8, 0.3, 0.05, 0.3}));
  EXPECT_EQ(HedgewickTheme::BackPanel_Blue, (std::vector<double>{-0.75, 0.2, 0.1, 0.1}));
  EXPECT_EQ(HedgewickTheme::BackPanel_Brown, (std::vector<double>{0.3, 0, 0.05, 0.25}));
  EXPECT_EQ(HedgewickTheme::BackPanel_Green, (std::vector<double>{0.7, 0}));
  EXPECT_EQ(HedgewickTheme::BackPanel_Purple, (std::vector<double>{-0.5, -0.5}));
}

TEST(HedgewickThemeTest, ScrollContainersMadeAfterwardsGetThumbOnlyBars) {
  auto theme = HedgewickTheme::Make(Atlas(), true, 2, 1.5, 1);
  EXPECT_TRUE(theme->ScaleToDPI());
  EXPECT_EQ(theme->Scale(), 2);
  EXPECT_EQ(theme->StageTextScale(), 1.5);
  EXPECT_EQ(theme->ScrollBarGutter(), 0);
  auto scroller = std::make_shared<platform::controls::ScrollContainer>();
  scroller->SetSize(100, 100);
  // The bars are looked at only after validation, with a size already set.
  scroller->Validate();
  ASSERT_NE(scroller->VerticalScrollBar(), nullptr);
  ASSERT_NE(scroller->HorizontalScrollBar(), nullptr);
  EXPECT_FALSE(scroller->VerticalScrollBar()->Track().visible);
  EXPECT_TRUE(scroller->VerticalScrollBar()->Thumb().visible);
  // The theme object is still alive here, so the next container shows that the current theme
  // decides the style. Clearing it also keeps it away from later tests.
  platform::controls::Theme::SetCurrent(nullptr);
  auto plain = std::make_shared<platform::controls::ScrollContainer>();
  plain->SetSize(100, 100);
  plain->Validate();
  ASSERT_NE(plain->VerticalScrollBar(), nullptr);
  EXPECT_TRUE(plain->VerticalScrollBar()->Track().visible) << "without the theme, the default bar";
}

}  // namespace
}  // namespace vodurozarorezi::themes
