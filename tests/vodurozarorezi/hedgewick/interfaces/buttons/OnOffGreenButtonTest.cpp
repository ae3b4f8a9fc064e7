// The toggle: one stroked label after every switch, the back of each state, a built armature
// when none is given, and both states drawn.
#include "WidgetFixture.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/OnOffGreenButton.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {
namespace {

using widgets_test::TextsOf;
using widgets_test::WidgetTest;

class OnOffGreenButtonTest : public WidgetTest {
 protected:
  // Puts the armature's display on the stage directly, as a screen with its own tabs would. The
  // button wraps it in place, so the tests find its texts under that display.
  std::shared_ptr<platform::skeleton::Armature> Tab() {
    auto armature = assets::GlobalAsset::GlobalFactory->BuildArmature("Buttons/OnOffButton");
    env.GetStage().AddChild(armature->Display());
    return armature;
  }
};

TEST_F(OnOffGreenButtonTest, EverySwitchLeavesExactlyOneStrokedTitleAndTheRightBack) {
  auto armature = Tab();
  OnOffGreenButton button(armature, "Friends");
  EXPECT_FALSE(button.Active());
  // Covers both directions and also a repeated true, since setting the state it already has must
  // not add a second title.
  for (bool state : {true, false, true, true, false}) {
    button.SetActive(state);
    EXPECT_EQ(button.Active(), state);
    const auto texts = TextsOf(*armature->Display());
    // Has to stop the test on failure, because texts[0] is read next.
    ASSERT_EQ(texts.size(), 1u) << "the previous title is gone";
    EXPECT_EQ(texts[0]->Text(), "Friends");
    EXPECT_TRUE(button.Title()->Stroke());
    EXPECT_EQ(ArmatureBones::IsShown(*armature, "BackOn"), state);
    EXPECT_EQ(ArmatureBones::IsShown(*armature, "BackOff"), !state);
  }
  EXPECT_TRUE(armature->GetBone("Text")) << "the text bone is kept for the next title";
  button.Dispose();
  // Disposal removes the title the button added, although the display it was added to stays.
  EXPECT_TRUE(TextsOf(*armature->Display()).empty());
  EXPECT_FALSE(armature->Display()->IsDisposed()) << "a given armature stays its owner's";
}

TEST_F(OnOffGreenButtonTest, WithoutAnArmatureItBuildsAndWrapsOne) {
  auto button = std::make_shared<OnOffGreenButton>(nullptr, "Nearby");
  ASSERT_TRUE(button->display);
  // With no armature given, the display becomes a child of the button, so adding the button to the
  // stage is enough to show it.
  EXPECT_EQ(button->display->Parent(), button.get());
  EXPECT_EQ(TextsOf(*button->display).size(), 1u);
  // A second reference keeps the display object alive past Dispose, so that its state can still be
  // asked.
  auto display = button->display;
  button->Dispose();
  EXPECT_TRUE(display->IsDisposed()) << "a built armature is the button's to release";
}

TEST_F(OnOffGreenButtonTest, BothStatesMatchTheReference) {
  env.AddBackdrop();
  auto on = Tab();
  // The displays are positioned instead of the buttons, since the displays are what stands on the
  // stage.
  on->Display()->x = 100;
  on->Display()->y = 40;
  auto off = Tab();
  off->Display()->x = 300;
  off->Display()->y = 40;
  OnOffGreenButton first(on, "Friends");
  OnOffGreenButton second(off, "Recent");
  first.SetActive(true);
  second.SetActive(false);
  env.ExpectLooksLike("on_off_buttons", 0, 0, 400, 80);
  first.Dispose();
  second.Dispose();
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
