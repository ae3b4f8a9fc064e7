// The green button: the pool's armatures by width, the red look, disabling and reuse from the
// pool, the no-resize text box, given armatures, taps and disposal, and how each look is drawn.
#include "WidgetFixture.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/GreenButton.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {
namespace {

using armature::ArmaturePooler;
using widgets_test::WidgetTest;

class GreenButtonTest : public WidgetTest {
 protected:
  std::shared_ptr<GreenButton> Make(const std::string& text, bool red = false, bool textNoResize = false,
                                    bool wide = false, bool wideWide = false) {
    // The null armature makes the button take one from the pool. Each test disposes its buttons
    // itself, which hands the armature back.
    auto button = std::make_shared<GreenButton>(text, nullptr, red, textNoResize, wide, wideWide);
    env.GetStage().AddChild(button);
    return button;
  }
};

TEST_F(GreenButtonTest, WidthOptionsPickThePoolArmatureAndWideWideAlwaysGetsTheNineSliceBack) {
  struct Case {
    bool wide, wideWide;
    std::string armature;
    bool nineSlice;
  };
  // The last case shows that the options are independent: wideWide without wide keeps the plain
  // armature but still gets the nine-slice back.
  for (const Case& c : std::vector<Case>{{false, false, "Buttons/GreenButton", false},
                                         {true, false, "Buttons/GreenButtonWide", false},
                                         {true, true, "Buttons/GreenButtonWideWide", true},
                                         {false, true, "Buttons/GreenButton", true}}) {
    auto button = Make("Play", false, false, c.wide, c.wideWide);
    EXPECT_TRUE(button->IsPooled());
    // The newest armature handed out is at the end of the list, so back() belongs to the button
    // just made.
    EXPECT_TRUE(ArmaturePooler::getInstance()->IsHandedOut(
        ArmaturePooler::getInstance()->HandedOut().back()->PoolerLightArmature.get()));
    EXPECT_EQ(ArmaturePooler::getInstance()->HandedOut().back()->ArmatureName, c.armature);
    EXPECT_EQ(button->WideBack() != nullptr, c.nineSlice) << c.armature;
    if (c.nineSlice) {
      EXPECT_TRUE(button->Active()) << "the nine-slice back stands for the green back";
      EXPECT_GT(button->WideBack()->Width(), 50);
    }
    button->Dispose();
  }
}

TEST_F(GreenButtonTest, RedHidesTheBackAndActiveBringsItBack) {
  auto button = Make("Retry", true);
  // Active reports whether the button has its green look, so a red button starts out inactive.
  EXPECT_FALSE(button->Active());
  button->SetActive(true);
  EXPECT_TRUE(button->Active());
  button->SetActive(false);
  EXPECT_FALSE(button->Active());
  button->Dispose();
}

TEST_F(GreenButtonTest, APooledArmatureComesBackGreenAndUngreyedAfterDisableAndRed) {
  auto first = Make("Old", true);
  // Leaves two traces on the armature, the red look and the disabled filter, so that the second
  // button can show that both are undone.
  first->Disable();
  ASSERT_TRUE(first->display->Filter());
  // Kept as a raw pointer because Dispose clears first->display. It can still be read afterwards
  // since the pool holds on to the object, and it serves to recognise the same display in the
  // second button.
  const auto* shared = first->display.get();
  first->Dispose();
  EXPECT_EQ(first->display, nullptr);
  EXPECT_FALSE(shared->IsDisposed()) << "the pool keeps the display for its next user";

  auto second = Make("New");
  EXPECT_EQ(second->display.get(), shared) << "the same pooled armature serves the new button";
  EXPECT_EQ(second->display->Filter(), nullptr);
  EXPECT_TRUE(second->Active());
  // A label left behind by the "Old" button would raise this count above two.
  ASSERT_EQ(widgets_test::TextsOf(*second->display).size(), 2u) << "one label and its hard shadow";
  second->Dispose();
}

TEST_F(GreenButtonTest, TextNoResizeFillsItsOwnBoxAndHidesText) {
  auto button = Make("Fixed", false, true);
  // This reference is used again after the button is disposed. The pool keeps the armature alive
  // and hands the same one to the "Plain" button below.
  auto& armature = *ArmaturePooler::getInstance()->HandedOut().back()->PoolerLightArmature;
  EXPECT_FALSE(ArmatureBones::IsShown(armature, "Text"));
  EXPECT_FALSE(ArmatureBones::IsShown(armature, "TextNoResize")) << "the title hides the bone it covers";
  // The title must fill the box measured from the hidden bone, so hiding the bone must not lose
  // its geometry.
  auto box = utils::BoneTitle::BoxOfBone(*armature.GetBone("TextNoResize"));
  EXPECT_EQ(button->Title()->BoneRect(), box);
  button->Dispose();

  auto plain = Make("Plain");
  EXPECT_FALSE(ArmatureBones::IsShown(armature, "TextNoResize"));
  EXPECT_EQ(plain->Title()->Text()->Text(), "Plain");
  plain->Dispose();
}

TEST_F(GreenButtonTest, AGivenArmatureStaysInPlaceAndIsNotReleased) {
  // Built by the factory, not taken from the pool, so the test owns it and the button must not
  // give it away on disposal.
  auto armature = assets::GlobalAsset::GlobalFactory->BuildLightArmature(GreenButton::ARMATURE);
  env.GetStage().AddChild(armature->Display());
  auto button = std::make_shared<GreenButton>("Mine", armature);
  EXPECT_FALSE(button->IsPooled());
  EXPECT_EQ(armature->Display()->Parent(), &env.GetStage()) << "in place: the display stays where it is";
  int taps = 0;
  button->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [&](platform::core::Event&) { ++taps; });
  // The button itself is never added to the stage here. The display is what gets moved and tapped,
  // and the tap must still reach the button's listener.
  armature->Display()->x = 200;
  armature->Display()->y = 100;
  env.Tap(200, 100);
  env.Step();
  EXPECT_EQ(taps, 1);
  button->Dispose();
  // Disposal ends the button but leaves both the display and the armature usable for their owner.
  EXPECT_FALSE(armature->Display()->IsDisposed());
  EXPECT_FALSE(armature->IsDisposed());
}

TEST_F(GreenButtonTest, TapsArriveUntilDisposalAndNotAfter) {
  auto button = Make("Tap");
  button->x = 300;
  button->y = 200;
  int taps = 0;
  button->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [&](platform::core::Event&) { ++taps; });
  env.Tap(300, 200);
  env.Step();
  EXPECT_EQ(taps, 1);
  // Disabling changes the look and does not block input, so a listener that must ignore a disabled
  // button has to check for that itself.
  button->Disable();
  env.Tap(300, 200);
  env.Step();
  EXPECT_EQ(taps, 2) << "a disabled button still takes taps";
  button->Dispose();
  EXPECT_EQ(button->Parent(), nullptr);
  // Same spot as the two earlier taps, so an unchanged count means that the button no longer
  // listens.
  env.Tap(300, 200);
  env.Step();
  EXPECT_EQ(taps, 2);
}

TEST_F(GreenButtonTest, LooksMatchTheReferences) {
  env.AddBackdrop();
  struct Look {
    std::string name;
    bool red, wide, wideWide, disabled;
  };
  std::vector<std::shared_ptr<GreenButton>> buttons;
  const std::vector<Look> looks = {{"Play", false, false, false, false},
                                   {"Retry", true, false, false, false},
                                   {"Continue", false, true, false, false},
                                   {"Tutorial", false, true, true, false},
                                   {"Locked", false, false, false, true}};
  // Rows start at 40 and step by 60, so the five buttons sit at 40, 100, 160, 220 and 280 within
  // the 320-high area compared. A sixth would land at 340, outside it, so adding a look also means
  // a taller area and a new reference picture.
  double y = 40;
  for (const Look& look : looks) {
    auto button = Make(look.name, look.red, false, look.wide, look.wideWide);
    if (look.disabled) button->Disable();
    button->x = 200;
    button->y = y;
    y += 60;
    buttons.push_back(button);
  }
  env.ExpectLooksLike("green_buttons", 0, 0, 400, 320);
  // Disposed after the comparison, because disposal takes the buttons off the stage.
  for (auto& button : buttons) button->Dispose();
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
