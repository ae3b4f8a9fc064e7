// The wood frame: its size from the art, the title in the HUD format, the close path through its
// button, and the release of its parts.
#include "GlobalArt.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/WoodPanel.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/popups/PopUpManager.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::base {
namespace {

class WoodPanelTest : public panels_test::PanelTest {};

TEST_F(WoodPanelTest, ItsSizeIsTheArtsAndItsTitleTheHudFormat) {
  auto panel = std::make_shared<WoodPanel>("Play mode");
  ASSERT_TRUE(panel->PanelArmature());
  auto back = panel->PanelArmature()->GetBone("Back");
  ASSERT_TRUE(back);
  // The bounds in the picture's own space leave out the bone's scale, so it is multiplied in: a
  // picture 200 wide at scale 1.6 makes a panel 320 wide.
  const auto own = back->Display()->GetBounds(back->Display().get());
  EXPECT_NEAR(panel->BackWidth, own.width * back->global.scaleX, 0.5) << "the \"Back\" bone's scaled picture";
  EXPECT_NEAR(panel->BackHeight, own.height * back->global.scaleY, 0.5);
  EXPECT_GT(back->global.scaleX, 1.5) << "the art scales the wood picture";
  EXPECT_EQ(panel->Scale9Back(), nullptr) << "no stretchable back";
  const double width = panel->BackWidth;
  // The frame can't be stretched, so a size asked for is ignored and the art's width stays.
  panel->SetSize(100, 50);
  EXPECT_EQ(panel->BackWidth, width) << "SetSize has no effect";
  ASSERT_NE(panel->Title(), nullptr);
  EXPECT_EQ(panel->Title()->Text()->Text(), "Play mode");
  EXPECT_EQ(panel->Title()->Text()->FontName(), "VuzazeroShadow");
  EXPECT_EQ(PageViews(), (std::vector<std::string>{"WoodPanel"}));
  panel->Dispose();
  EXPECT_EQ(panel->Title(), nullptr);
  EXPECT_EQ(panel->CloseButton(), nullptr);
  // The first Dispose has already cleared the title and the close button, so a second one must
  // cope without them.
  panel->Dispose();
}

TEST_F(WoodPanelTest, TheCloseButtonClosesItOnce) {
  auto panel = std::make_shared<WoodPanel>("Play mode");
  int closes = 0;
  // Starts as true, so the final check for false also proves that the listener ran and that a tap
  // on the button isn't reported as a forced close.
  bool forced = true;
  panel->AddEventListener(events::PopUpEvent::POPUP_CLOSE, [&](platform::core::Event& e) {
    ++closes;
    forced = events::PopUpEvent::ParamsTrue(e);
  });
  auto options = settings::StaticSettings::GetStandardPopupOptions();
  options->Width = panel->BackWidth;
  options->Height = panel->BackHeight;
  popups::PopUpManager::AddPopUp(panel, options);
  Seconds(0.6);
  auto close = panel->PanelArmature()->GetBone("Close")->Display();
  // Measured after the opening, when the button has reached its final place and scale on the
  // stage.
  const auto box = close->GetBounds(host->GetStage().get());
  h.Tap(box.x + box.width / 2, box.y + box.height / 2);
  // Long enough for the tap to start the closing, too short to finish it, so the next Close meets
  // a panel on its way out.
  Seconds(0.1);
  panel->Close();  // a second close while it shrinks does nothing
  // The rest of the closing runs before the count is read. The panel is disposed at its end.
  Seconds(0.7);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(forced);
  EXPECT_TRUE(panel->IsDisposed());
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::panels::base
