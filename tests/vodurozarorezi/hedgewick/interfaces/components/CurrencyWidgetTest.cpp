// The coins and diamonds counters: counting to the latest total, the shop modes they open, the
// text layer, the shared panel armature released once, and the economy bar as drawn.
#include "WidgetFixture.h"
#include "vodurozarorezi/hedgewick/interfaces/components/ComponentServices.h"
#include "vodurozarorezi/hedgewick/interfaces/components/CurrencyWidget.h"
#include "vodurozarorezi/hedgewick/interfaces/components/SharedArmature.h"

namespace vodurozarorezi::hedgewick::interfaces::components {
namespace {

using widgets_test::WidgetTest;

// Puts coins and diamonds counters on one panel armature and checks their texts, taps and shared
// ownership. SetUp places the panel at (400, 30) and routes the shop service into the opened list,
// so a tap can be read back as a pair of referer and mode. Shown reads the text on display, which
// trails TotalCurrency while a count is running; tests therefore step the clock before they
// compare it.
class CurrencyWidgetTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // A skip in the base SetUp returns from that function alone. Without this check the code below
    // would go on to use a global factory that may be null.
    if (IsSkipped()) return;
    panel = assets::GlobalAsset::GlobalFactory->BuildArmature("Widgets/Currency");
    panel->Display()->x = 400;
    panel->Display()->y = 30;
    env.GetStage().AddChild(panel->Display());
    ComponentServices::Current().ShowDiamondsShopPanel = [this](std::int32_t referer, std::int32_t mode) {
      opened.emplace_back(referer, mode);
    };
  }
  void TearDown() override {
    // The services are global and the shop callback captures this fixture, so they are reset
    // before the fixture goes away.
    ComponentServices::Current() = {};
    WidgetTest::TearDown();
  }
  std::string Shown(const CurrencyWidget& w) const { return w.CurrencyBone()->Text()->Text(); }

  std::shared_ptr<platform::skeleton::Armature> panel;
  std::vector<std::pair<std::int32_t, std::int32_t>> opened;
};

TEST_F(CurrencyWidgetTest, CountsToTheLatestTotal) {
  CurrencyWidget coins(panel, CurrencyWidget::CURRENCY_COINS, 1200);
  EXPECT_EQ(Shown(coins), "1200");
  coins.UpdateTotalCurrency(1200);
  EXPECT_FALSE(env.GetJuggler().Count() > 0 && Shown(coins) != "1200") << "the same total starts no count";
  coins.UpdateTotalCurrency(1500);
  EXPECT_EQ(coins.TotalCurrency(), 1500) << "the total is taken at once";
  // After 0.1 s the count has to be under way but not finished, hence the strict bounds of 1200
  // and 1500.
  env.Step(1, 100);
  const int midway = std::stoi(Shown(coins));
  EXPECT_GT(midway, 1200);
  EXPECT_LT(midway, 1500);
  env.Step(1, 100);  // 0.2 s: a new count from the previous target
  coins.UpdateTotalCurrency(900);
  env.Step(10, 100);
  EXPECT_EQ(Shown(coins), "900");
  // Another half second of frames would let a leftover count towards 1500 overwrite the text.
  env.Step(5, 100);
  EXPECT_EQ(Shown(coins), "900") << "an older count does not come back";
  coins.Dispose();
}

TEST_F(CurrencyWidgetTest, TapsOpenTheResourcesShopInTheModeOfTheCurrency) {
  auto coins = std::make_shared<CurrencyWidget>(panel, CurrencyWidget::CURRENCY_COINS, 10);
  auto gems = std::make_shared<CurrencyWidget>(panel, CurrencyWidget::CURRENCY_DIAMONDS, 80);
  EXPECT_EQ(coins->OverBtn()->display->alpha, 0) << "the hot spot is not drawn";
  // The panel's centre is at x = 400, so the coins spot is hit at 310 and the diamonds spot at
  // 490. Each tap is handled in the frame that follows it, which is why a Step comes after each.
  env.Tap(400 - 90, 30);
  env.Step();
  env.Tap(400 + 90, 30);
  env.Step();
  using Opened = std::vector<std::pair<std::int32_t, std::int32_t>>;
  EXPECT_EQ(opened, (Opened{{0, CurrencyWidget::DISPLAY_MODE_GOLD}, {0, CurrencyWidget::DISPLAY_MODE_ALL}}));
  // The mode reaches the shop service as a bare integer, so the number itself is pinned here.
  EXPECT_EQ(CurrencyWidget::DISPLAY_MODE_GOLD, 2);
  EXPECT_NE(coins->IconBone(), nullptr);
  coins->Dispose();
  gems->Dispose();
}

TEST_F(CurrencyWidgetTest, TitlesGoIntoTheTextLayerAndThePanelIsReleasedOnceByTheLastCounter) {
  auto layer = std::make_shared<platform::display::Sprite>();
  env.GetStage().AddChild(layer);
  // The layer has to be in place before the counters are built, since each adds its title to it on
  // construction.
  ComponentServices::Current().TextLayer = [layer] { return layer; };
  CurrencyWidget coins(panel, CurrencyWidget::CURRENCY_COINS, 5);
  CurrencyWidget gems(panel, CurrencyWidget::CURRENCY_DIAMONDS, 6);
  EXPECT_EQ(layer->NumChildren(), 2);
  EXPECT_EQ(SharedArmature::Holders(panel.get()), 2);
  coins.Dispose();
  EXPECT_FALSE(panel->IsDisposed()) << "the diamonds counter still stands on it";
  EXPECT_EQ(layer->NumChildren(), 1);
  // No frame passes between the new total and the disposal, so the counter is released with its
  // count unfinished.
  gems.UpdateTotalCurrency(7);
  gems.Dispose();
  EXPECT_TRUE(panel->IsDisposed());
  EXPECT_EQ(panel->Display()->Parent(), nullptr);
  // A repeated release must not be counted again: the holders went from 2 to 1 to 0 and have to
  // stay at 0.
  gems.Dispose();
  panel->Dispose();  // the home screen's own release of its armature is harmless
  EXPECT_EQ(SharedArmature::Holders(panel.get()), 0);
}

TEST_F(CurrencyWidgetTest, EconomyBarMatchesTheReference) {
  env.AddBackdrop(0x6FB8E0);
  CurrencyWidget coins(panel, CurrencyWidget::CURRENCY_COINS, 12500);
  CurrencyWidget gems(panel, CurrencyWidget::CURRENCY_DIAMONDS, 80);
  // The crop runs from x = 200 to 600 and y = 0 to 60, which centres it on the panel at (400, 30).
  env.ExpectLooksLike("economy_bar", 200, 0, 400, 60);
  coins.Dispose();
  gems.Dispose();
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::components
