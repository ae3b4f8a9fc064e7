// The theme styles a control once, by kind and then by its own style name; density scales sizes.
#include <gtest/gtest.h>

#include "platform/controls/Density.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/controls/Theme.h"

namespace platform::controls {
namespace {

// Each styler logs its call, so a second styling pass after the Invalidate would lengthen the log;
// one "kind" followed by one "name" is the whole of it.
TEST(ThemeTest, StylesByKindThenByNameOnce) {
  auto theme = std::make_shared<Theme>();
  std::vector<std::string> log;
  theme->SetStyle("ScrollContainer", [&](Control& c) {
    log.push_back("kind");
    auto& list = static_cast<ScrollContainer&>(c);
    list.scrollBarFactory = [](Direction d) {
      auto bar = std::make_shared<ScrollBar>(d);
      bar->SetSize(9, 9);
      return bar;
    };
  });
  theme->SetStyle("FriendList", [&](Control& c) {
    log.push_back("name");
    c.alpha = 0.5;
  });
  // The current theme is shared state and its stylers refer to the local log, so it is cleared
  // again before the expectations, where a failed ASSERT would leave the test early.
  Theme::SetCurrent(theme);
  auto list = std::make_shared<ScrollContainer>();
  list->styleName = "FriendList";
  list->SetSize(100, 100);
  list->Validate();
  list->Invalidate();
  list->Validate();
  Theme::SetCurrent(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"kind", "name"}));
  EXPECT_EQ(list->alpha, 0.5);
  ASSERT_NE(list->VerticalScrollBar(), nullptr);
  EXPECT_EQ(list->VerticalScrollBar()->ExplicitWidth(), 9);
  // The bar sits at the right edge: 100 - 9 = 91.
  EXPECT_EQ(list->VerticalScrollBar()->x, 91);
  EXPECT_EQ(list->Width(), 100);  // a control's bounds are its size, whatever it holds
}

TEST(ThemeTest, WithoutAThemeControlsKeepTheirDefaults) {
  auto list = std::make_shared<ScrollContainer>();
  list->SetSize(100, 100);
  list->Validate();
  EXPECT_TRUE(list->IsStyled());
  EXPECT_EQ(list->VerticalScrollBar()->ExplicitWidth(), 4);
}

TEST(ThemeTest, DensityScalesAndTellsTablets) {
  Density::Set(320, 2);
  EXPECT_EQ(Density::Scale(), 2);
  // Inches times density over scale: 0.04 * 320 / 2 = 6.4.
  EXPECT_DOUBLE_EQ(Density::InchesToPoints(0.04), 6.4);
  // The diagonal decides: 2560 pixels / 320 = 8.
  EXPECT_TRUE(Density::IsTablet(2048, 1536));  // 8 inches
  EXPECT_FALSE(Density::IsTablet(1280, 720));  // 4.6 inches
  auto list = std::make_shared<ScrollContainer>();
  list->SetSize(100, 100);
  list->Validate();
  // Twice the 4 expected in the test above, in step with the scale of 2.
  EXPECT_EQ(list->VerticalScrollBar()->ExplicitWidth(), 8);
  // Density is shared as well; left at 320 and 2, it would change the sizes later tests see.
  Density::Set(160, 1);
}

}  // namespace
}  // namespace platform::controls
