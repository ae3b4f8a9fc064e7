// The message frame and the formatted base: sizes around the content, the close button and the
// close path through the pop-up manager.
#include "GlobalArt.h"
#include "platform/display/Image.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/InfoPanel.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::base {
namespace {

// Tests the message frame both as a measured object and as a live pop-up. The size and colour
// tests build a bare InfoPanel, while the closing tests go through Shown, which hands the panel to
// PopUpManager on the fixture's layer. Time moves only when a test steps the clock, so the opening
// and shrinking animations are waited out with Seconds. Closing by the button and forced removal
// both end in disposal, but they differ in their timing and in the flag of the close event.
class InfoPanelTest : public panels_test::PanelTest {
 protected:
  // SetSize comes first because the pop-up options take the outer size that it works out: content
  // of 300 x 200 gives 360 x 263.
  std::shared_ptr<InfoPanel> Shown(double width, double height) {
    auto panel = std::make_shared<InfoPanel>();
    panel->SetSize(width, height);
    auto options = std::make_shared<popups::PopUpOptions>();
    options->Width = panel->BackWidth;
    options->Height = panel->BackHeight;
    popups::PopUpManager::AddPopUp(panel, options);
    return panel;
  }
};

TEST_F(InfoPanelTest, TheFrameIsSixtyWiderAndSixtyThreeHigherThanItsContent) {
  auto panel = std::make_shared<InfoPanel>();
  panel->SetSize(300, 200);
  EXPECT_EQ(panel->BackWidth, 360);
  EXPECT_EQ(panel->BackHeight, 263);
  EXPECT_EQ(panel->Scale9Back()->Width(), 360);
  EXPECT_EQ(panel->Scale9Back()->Height(), 263);
  const auto& armature = panel->PanelArmature();
  const auto inner = armature->GetBone("InnerBack")->Display()->GetBounds(panel.get());
  EXPECT_NEAR(inner.width, 300, 1e-6);
  EXPECT_NEAR(inner.height, 200, 1e-6);
  // The extra 60 and 63 are shared evenly between the two sides, hence 30 and 31.5.
  EXPECT_NEAR(inner.x, 30, 1e-6) << "centred in the frame";
  EXPECT_NEAR(inner.y, 31.5, 1e-6);
  auto close = armature->GetBone("Close")->Display();
  // Compares the button's centre: with a button 40 wide it would lie at 360 - 20 + 5 = 345.
  EXPECT_NEAR(close->GetBounds(panel.get()).x + close->Width() / 2, 360 - close->Width() / 2 + 5, 1e-6)
      << "the close button sits 5 right of the right edge less half its width";
  EXPECT_EQ(PageViews(), (std::vector<std::string>{"InfoPanel"}));
}

TEST_F(InfoPanelTest, ClosingRemovesSendsFalseAndDisposesOnce) {
  auto panel = Shown(300, 200);
  int closes = 0;
  // Starts as true so that the false checked below can only come from the event.
  bool forced = true;
  panel->AddEventListener(events::PopUpEvent::POPUP_CLOSE, [&](platform::core::Event& e) {
    ++closes;
    forced = events::PopUpEvent::ParamsTrue(e);
  });
  Seconds(0.6);
  panel->Close();
  panel->Close();  // a second tap while it shrinks does nothing
  EXPECT_FALSE(panel->IsDisposed());
  // The manager forgets the panel at once, while the panel itself lives on until its shrinking
  // ends; that is why disposal is checked only after more time.
  EXPECT_TRUE(popups::PopUpManager::AllPopUp()->empty());
  Seconds(0.6);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(forced);
  EXPECT_TRUE(panel->IsDisposed());
  EXPECT_EQ(layer->NumChildren(), 0);
}

TEST_F(InfoPanelTest, TheCloseButtonClosesThePanel) {
  auto panel = Shown(300, 200);
  Seconds(0.6);
  auto close = panel->PanelArmature()->GetBone("Close")->Display();
  // Bounds are taken in stage space, the space in which the harness places its touches.
  const auto box = close->GetBounds(host->GetStage().get());
  h.Tap(box.x + box.width / 2, box.y + box.height / 2);
  Seconds(0.7);
  EXPECT_TRUE(panel->IsDisposed());
}

TEST_F(InfoPanelTest, OnlyAQuickStillTouchCountsAsATap) {
  using platform::core::TouchPhase;
  // Each case breaks at most one condition of a tap, so a failure points to that condition; the
  // text in what names it.
  struct Case {
    double holdMs, moveBy;
    bool disabled;
    bool untouchable;
    bool closes;
    const char* what;
  } cases[] = {
      {100, 0, false, false, true, "a quick tap"},
      {1400, 2, false, false, true, "lifted within 1500 ms, hardly moved"},
      {1600, 0, false, false, false, "held longer than 1500 ms"},
      {100, 120, false, false, false, "moved far beyond four times the slop"},
      {100, 0, true, false, false, "a disabled button"},
      {100, 0, false, true, false, "an untouchable button"},
  };
  for (const auto& c : cases) {
    auto panel = Shown(300, 200);
    Seconds(0.6);
    auto close = panel->PanelArmature()->GetBone("Close")->Display();
    const auto box = close->GetBounds(host->GetStage().get());
    const double x = box.x + box.width / 2, y = box.y + box.height / 2;
    if (c.disabled) panel->CloseButton()->SetEnabled(false);
    if (c.untouchable) close->touchable = false;
    h.Touch(1, TouchPhase::Began, x, y);
    h.Step(1, 16);
    if (c.moveBy > 0) {
      // The finger goes left and down. A moveBy of 120 means 120 across and 60 down, about 134 in
      // all.
      h.Touch(1, TouchPhase::Moved, x - c.moveBy, y + c.moveBy / 2);
      h.Step(1, 16);
    }
    // The hold is one long frame. Together with the short frames before it, the second case lasts
    // 16 + 16 + 1400 = 1432 ms, still under the limit.
    h.Step(1, c.holdMs);
    h.Touch(1, TouchPhase::Ended, x - c.moveBy, y + c.moveBy / 2);
    Seconds(0.7);
    EXPECT_EQ(panel->IsDisposed(), c.closes) << c.what;
    // Cases that must not close leave their panel open, so it is removed before the next round
    // puts up a new one.
    popups::PopUpManager::RemoveAllPopUps();
  }
}

TEST_F(InfoPanelTest, AHiddenCloseButtonTakesNoTap) {
  auto panel = Shown(300, 200);
  Seconds(0.6);
  auto close = panel->PanelArmature()->GetBone("Close")->Display();
  // The box is read before the button is hidden, so the tap lands exactly where the button was.
  const auto box = close->GetBounds(host->GetStage().get());
  panel->HideCloseButton();
  EXPECT_FALSE(close->visible);
  h.Tap(box.x + box.width / 2, box.y + box.height / 2);
  Seconds(0.7);
  EXPECT_FALSE(panel->IsDisposed());
}

TEST_F(InfoPanelTest, RemoveAllForceClosesAndDisposes) {
  auto panel = Shown(300, 200);
  std::vector<bool> heard;
  panel->AddEventListener(events::PopUpEvent::POPUP_CLOSE,
                          [&](platform::core::Event& e) { heard.push_back(events::PopUpEvent::ParamsTrue(e)); });
  popups::PopUpManager::RemoveAllPopUps();
  // True marks the forced way, against false after Close. No time is stepped here: the panel is
  // disposed within the call, without a shrinking animation.
  EXPECT_EQ(heard, (std::vector<bool>{true}));
  EXPECT_TRUE(panel->IsDisposed());
}

TEST_F(InfoPanelTest, ColoursReachTheFrameTheCloseButtonAndTheInnerBack) {
  auto panel = std::make_shared<InfoPanel>();
  panel->SetColorTable(themes::HedgewickTheme::InfoPanel_Red);
  EXPECT_NE(panel->Scale9Back()->Filter(), nullptr);
  EXPECT_NE(panel->PanelArmature()->GetBone("Close")->Display()->Filter(), nullptr);
  // The inner back is tinted through the image's own colour instead of a filter, so the bone's
  // display is cast to Image to read it.
  panel->ChangeBackColor(0xB3DBFF);
  auto inner =
      std::dynamic_pointer_cast<platform::display::Image>(panel->PanelArmature()->GetBone("InnerBack")->Display());
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->Color(), 0xB3DBFFu);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::panels::base
