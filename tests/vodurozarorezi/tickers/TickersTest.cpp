// Toasts: their layout, the queue with its direction limit, the top-centre placement and the
// timeline of sliding in, resting and sliding out on the manual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "../utils/ToolkitFixtures.h"
#include "harness/Harness.h"
#include "platform/app/JugglerHookup.h"
#include "platform/app/StageHost.h"
#include "platform/display/BitmapFontRegistry.h"
#include "platform/display/Quad.h"
#include "platform/sound/SoundEngine.h"
#include "support/sound/NullBackend.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/tickers/Tickers.h"

namespace vodurozarorezi::tickers {
namespace {

// Checks toasts from request to release on a 711 by 400 stage. ShowTicker lays a toast out and
// either puts it on the style's layer or queues it when its direction is full; frames of the
// manual clock then slide it in, let it rest and slide it out. The moment a toast starts to leave,
// it stops counting and the queue moves on, so many checks sit just before and just after 4 s.
// Tickers is a singleton, and a style must be created before a toast can name it.
const std::string STYLE = "Ticker_Homescreen";

class TickersTest : public ::testing::Test {
 protected:
  // The font is registered before the style whose format names it. The style's box is half the
  // stage width and a quarter of its height, 355.5 by 100, and the expected sizes below are
  // derived from it.
  void SetUp() override {
    platform::display::BitmapFontRegistry::Register(toolkit_test::FixedFont("Fixed"));
    host = std::make_unique<platform::app::StageHost>(h.App(), 711, 400);
    layer = std::make_shared<platform::display::Sprite>();
    host->GetStage()->AddChild(layer);
    auto back = std::make_shared<platform::display::NineSliceImage>(
        platform::display::Texture::FromColor(40, 40, 0x224466), platform::display::Rectangle{4, 4, 32, 32}, 1);
    style = Tickers::getInstance()->CreateTickerStyle(STYLE, layer, back, {"Fixed", 30, 0xFFFFFF, "center"},
                                                      {0, 0, 711 / 2.0, 400 / 4.0});
  }
  // These singletons outlive the fixture, so styles, queued toasts, fonts and sounds would
  // otherwise leak into the next test.
  void TearDown() override {
    Tickers::getInstance()->Dispose();
    platform::display::BitmapFontRegistry::Clear();
    sounds::SoundManager::getInstance()->destroy();
  }
  // Runs 50 ms frames. Rounding matters because the division can land just under a whole number:
  // 0.15 s must give 3 frames, not 2.
  void Seconds(double s) { h.Step(static_cast<int>(std::lround(s / 0.05)), 50); }
  // Toasts of the top-centre direction in the order they were shown; those already sliding out are
  // not in the list.
  std::vector<std::shared_ptr<Ticker>> Shown() const {
    return Tickers::getInstance()->GetTickersFromDirection(TickerDirection::DIRECTION_TOP_CENTER);
  }
  std::shared_ptr<Ticker> Latest() const { return Shown().empty() ? nullptr : Shown().back(); }
  // The resting y that puts the top of the back 5 below the layer's top edge, since TickerY is the
  // back's top in the toast's own coordinates.
  static double TopY(const Ticker& t) { return -t.TickerY() + 5; }

  // Declared first because the members after it are set up with its application; they are also
  // destroyed before it.
  harness::Harness h;
  platform::app::JugglerHookup hookup{h.App()};
  std::unique_ptr<platform::app::StageHost> host;
  std::shared_ptr<platform::display::Sprite> layer;
  std::shared_ptr<TickerStyle> style;
};

TEST_F(TickersTest, AToastWrapsItsTextAndIconInItsBack) {
  Tickers::getInstance()->ShowTicker("Hello", STYLE);
  auto plain = Latest();
  ASSERT_NE(plain, nullptr);
  const auto& text = plain->TickerTextField->Text();
  EXPECT_DOUBLE_EQ(text->Width(), 711 / 2.0 - 5) << "without icon the padding still comes off";
  EXPECT_EQ(text->GetVAlign(), platform::display::VAlign::Top);
  const auto b = text->TextBounds();
  // A margin of 10 on each side, which is also why the back starts 10 to the left of the text.
  EXPECT_DOUBLE_EQ(plain->TickerWidth(), b.width + 20);
  EXPECT_DOUBLE_EQ(plain->TickerHeight(), b.height + 20);
  EXPECT_DOUBLE_EQ(plain->TickerX(), b.x - 10);
  // Child 0 is drawn first, so the back lies behind the text.
  EXPECT_EQ(plain->GetChildIndex(plain->Scale9Back.get()), 0);
  EXPECT_DOUBLE_EQ(plain->Scale9Back->textureScale, 0.5) << "half the template's texture scale";
  // The text is centred vertically on the back.
  const double textMid = plain->TickerTextField->TextSprite()->y + b.y + b.height / 2;
  EXPECT_NEAR(textMid, plain->TickerY() + plain->TickerHeight() / 2, 1e-9);

  struct Case {
    double w, h, scale;
  } icons[] = {{200, 100, 711 / 2.0 / 12 / 200}, {10, 10, 400 / 4.0 / 5 / 10}};
  // An icon is fitted into a twelfth of the box width, 29.625, and a fifth of its height, 20, and
  // the smaller scale wins. For 200 by 100 that is 29.625 / 200 against 20 / 100, so the width
  // decides; for 10 by 10 the height does, and the icon grows to twice its size.
  for (const auto& c : icons) {
    auto icon = std::make_shared<platform::display::Quad>(c.w, c.h);
    Tickers::getInstance()->ShowTicker("Icon", STYLE, icon);
    std::shared_ptr<Ticker> withIcon;
    // The plain toast and the first icon toast fill both places, so the second icon toast is found
    // in the queue, already laid out.
    for (const auto& list : {Shown(), Tickers::getInstance()->Waiting()})
      for (const auto& t : list)
        if (t->Icon == icon) withIcon = t;
    ASSERT_NE(withIcon, nullptr);
    EXPECT_DOUBLE_EQ(icon->scaleX, c.scale) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(icon->scaleY, c.scale);
    const double iw = icon->Width();
    const auto& field = withIcon->TickerTextField;
    EXPECT_DOUBLE_EQ(field->Text()->Width(), 711 / 2.0 - iw - 5);
    EXPECT_DOUBLE_EQ(field->TextSprite()->x, iw + 5);
    const auto ib = field->Text()->TextBounds();
    // The leading 5 is the gap between icon and text. With the 10 by 10 icon scaled to 20, the
    // text starts at x = 25 and has 330.5 left to wrap in.
    EXPECT_DOUBLE_EQ(withIcon->TickerWidth(), 5 + iw + ib.width + 20);
    EXPECT_DOUBLE_EQ(icon->x, withIcon->TickerX() + 10);
    EXPECT_NEAR(icon->y + icon->Height() / 2, withIcon->TickerY() + withIcon->TickerHeight() / 2, 1e-9);
  }
}

// A toast slides in for 1 s, rests for 3 s and slides out for 1 s. The checks fall at 0.5, 1.05,
// 3.95, 4.1 and 5.1 s.
TEST_F(TickersTest, TimelineOfOneToast) {
  Tickers::getInstance()->ShowTicker("One", STYLE);
  auto t = Latest();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Parent(), layer.get());
  // TickerX is subtracted because the back does not begin at the toast's own origin.
  EXPECT_DOUBLE_EQ(t->x, 711 / 2.0 - t->TickerWidth() / 2 - t->TickerX()) << "centred horizontally";
  EXPECT_DOUBLE_EQ(t->y, -t->TickerHeight()) << "starts above the top edge";
  EXPECT_DOUBLE_EQ(t->EndY, TopY(*t));
  Seconds(0.5);
  EXPECT_GT(t->y, -t->TickerHeight());
  Seconds(0.55);
  EXPECT_DOUBLE_EQ(t->y, t->EndY) << "rests after 1 s";
  Seconds(2.9);
  EXPECT_DOUBLE_EQ(t->y, t->EndY);
  EXPECT_EQ(Shown().size(), 1u);
  Seconds(0.15);  // 4.1 s: sliding out, no longer counted
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(t->Parent(), layer.get());
  Seconds(1);
  EXPECT_TRUE(t->IsDisposed()) << "released when the slide-out ends";
  EXPECT_EQ(layer->NumChildren(), 0);
}

TEST_F(TickersTest, ThreeAtOnceWithTwoOnScreen) {
  auto* tickers = Tickers::getInstance();
  tickers->ShowTicker("First", STYLE);
  tickers->ShowTicker("Second", STYLE);
  tickers->ShowTicker("Third", STYLE);
  auto shown = Shown();
  ASSERT_EQ(shown.size(), 2u);
  ASSERT_EQ(tickers->Waiting().size(), 1u);
  EXPECT_DOUBLE_EQ(shown[0]->EndY, TopY(*shown[0]));
  EXPECT_DOUBLE_EQ(shown[1]->EndY, shown[0]->EndY + shown[0]->TickerHeight()) << "the second rests under the first";
  // Both toasts were shown together and leave at 4 s, so the queue is looked at on either side of
  // that, at 3.9 and 4.05 s.
  Seconds(3.9);
  EXPECT_EQ(tickers->Waiting().size(), 1u);
  Seconds(0.15);
  ASSERT_TRUE(tickers->Waiting().empty()) << "the first's slide-out makes room";
  auto third = Latest();
  EXPECT_EQ(third->Text, "Third");
  EXPECT_DOUBLE_EQ(third->EndY, TopY(*third)) << "the second leaves at the same moment: top position";
}

TEST_F(TickersTest, AThirdRestsUnderTheOneThatStaysLonger) {
  auto* tickers = Tickers::getInstance();
  tickers->ShowTicker("First", STYLE);
  Seconds(1);
  tickers->ShowTicker("Second", STYLE);
  tickers->ShowTicker("Third", STYLE);
  // The third is still queued, so the latest one shown is the second.
  auto second = Latest();
  EXPECT_EQ(tickers->Waiting().size(), 1u);
  Seconds(3.05);  // the first starts sliding out; the second leaves 1 s later
  ASSERT_TRUE(tickers->Waiting().empty());
  auto third = Latest();
  EXPECT_EQ(third->Text, "Third");
  // The second has about 1 s of rest left and keeps its place below the first, so the new toast
  // goes under it instead of into the gap at the top.
  EXPECT_DOUBLE_EQ(third->EndY, second->EndY + second->TickerHeight());
}

TEST_F(TickersTest, ALateRequestTakesTheTopWhenTheOnlyToastLeavesSoon) {
  auto* tickers = Tickers::getInstance();
  tickers->ShowTicker("First", STYLE);
  // The first toast has 0.5 s of rest left, less than the 1 s a slide-in takes, so the top is
  // being vacated before the late one arrives.
  Seconds(3.5);
  tickers->ShowTicker("Late", STYLE);
  auto late = Latest();
  EXPECT_EQ(late->Text, "Late");
  EXPECT_DOUBLE_EQ(late->EndY, TopY(*late));
}

// The queue is served strictly from the front. Nothing is shown on the left, yet the toast for
// that side waits because "c" ahead of it cannot be placed.
TEST_F(TickersTest, TheFirstWaitingToastHoldsBackTheOthers) {
  auto* tickers = Tickers::getInstance();
  auto side = tickers->CreateTickerStyle("Side", layer, nullptr, {"Fixed", 30, 0xFFFFFF, "center"}, {0, 0, 300, 100},
                                         TickerDirection::DIRECTION_LEFT, 2);
  tickers->ShowTicker("a", STYLE);
  tickers->ShowTicker("b", STYLE);
  tickers->ShowTicker("c", STYLE);
  tickers->ShowTicker("other direction", "Side");
  EXPECT_EQ(tickers->Waiting().size(), 2u) << "it waits behind c, whatever its direction";
  EXPECT_THROW(tickers->ShowTicker("x", "Missing"), std::logic_error);
  // Reusing a name does not replace the style; a toast asking for it still gets the fixture's one.
  auto again = tickers->CreateTickerStyle(STYLE, layer, nullptr, {}, {0, 0, 10, 10});
  tickers->ShowTicker("d", STYLE);
  EXPECT_EQ(tickers->Waiting().back()->Style, style) << "the first style of a name is the one found";
}

TEST_F(TickersTest, ASoundPlaysWhenTheToastShows) {
  platform::sound::SoundEngine engine(std::make_unique<platform::sound::NullBackend>());
  engine.AttachTo(h.App());
  auto* sm = sounds::SoundManager::getInstance();
  sm->addSound("assets/sounds/TickerDeath.mp3",
               {{"sound", std::make_shared<platform::sound::Sound>(std::vector<std::int16_t>(88200, 8000))}});
  auto* tickers = Tickers::getInstance();
  tickers->ShowTicker("a", STYLE);
  tickers->ShowTicker("b", STYLE);
  // The sound is given by its registry id, so it has to be registered beforehand. Two toasts are
  // already up, which keeps this one waiting.
  tickers->ShowTicker("dead", STYLE, nullptr, "assets/sounds/TickerDeath.mp3");
  h.Step(1, 16);
  EXPECT_FALSE(sm->soundIsPlaying("assets/sounds/TickerDeath.mp3")) << "not before it shows";
  // The first two leave at 4 s; the check comes shortly afterwards, while the tone is still
  // running.
  Seconds(4.05);
  EXPECT_TRUE(sm->soundIsPlaying("assets/sounds/TickerDeath.mp3"));
  // The engine is local to this test, so the registry is destroyed here, before the engine goes
  // out of scope, and not left to TearDown.
  sm->destroy();
}

TEST_F(TickersTest, DisposeReleasesTheQueueAndLetsShownToastsFinish) {
  auto* tickers = Tickers::getInstance();
  tickers->ShowTicker("a", STYLE);
  tickers->ShowTicker("b", STYLE);
  tickers->ShowTicker("c", STYLE);
  // Both toasts are fetched before Dispose, and holding them lets their state be asked after the
  // queue and the layer have let go.
  auto waiting = tickers->Waiting().front();
  auto shown = Latest();
  tickers->Dispose();
  EXPECT_TRUE(waiting->IsDisposed());
  EXPECT_FALSE(shown->IsDisposed());
  EXPECT_EQ(style->Scale9Back, nullptr);
  // Covers the whole 5 s timeline: a toast on screen keeps running after Dispose and releases
  // itself at the end.
  Seconds(5.1);
  EXPECT_TRUE(shown->IsDisposed());
  EXPECT_EQ(layer->NumChildren(), 0);
  // The instance is fetched again after Dispose and has to answer with an empty list.
  EXPECT_TRUE(Tickers::getInstance()->GetTickersFromDirection(TickerDirection::DIRECTION_TOP_CENTER).empty());
}

}  // namespace
}  // namespace vodurozarorezi::tickers
