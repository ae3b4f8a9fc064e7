// Armature buttons: taps in both modes, the title on the text bone, and disposal that leaves a
// pooled armature usable for its next button.
#include "ArmatureFixture.h"
#include "platform/display/Sprite.h"
#include "vodurozarorezi/armature/ArmatureButton.h"
#include "vodurozarorezi/events/GenericEvent.h"

namespace vodurozarorezi::armature {
namespace {

using ArmatureButtonTest = ArmatureFixture;

// Exposes the protected members for inspection.
class InspectedButton : public ArmatureButton {
 public:
  using ArmatureButton::ArmatureButton;
  using ArmatureButton::buttonArmature;
  using ArmatureButton::buttonBoneTitle;
};

TEST_F(ArmatureButtonTest, WrappedButtonTapsAndCarriesItsTitle) {
  auto armature = factory->BuildLightArmature("Test/Button");
  auto button = std::make_shared<InspectedButton>(armature, "Play", "Text", Format("center"));
  stage->AddChild(button);
  button->x = 100;
  button->y = 100;
  int taps = 0;
  button->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [&](platform::core::Event&) { ++taps; });
  EXPECT_EQ(armature->Display()->Parent(), button.get());
  Tap(150, 120);
  Tap(150, 120, 1600);
  Tap(500, 500);
  EXPECT_EQ(taps, 1);

  // The title fills the "Text" bone's box (80 x 20 at 10, 10) and hides the light placeholder.
  auto title = button->buttonBoneTitle;
  ASSERT_NE(title, nullptr);
  ASSERT_NE(title->Text(), nullptr);
  EXPECT_EQ(title->Text()->Text(), "Play");
  EXPECT_EQ(title->BoneRect(), (platform::display::Rectangle{10, 10, 80, 20}));
  EXPECT_FALSE(armature->GetBone("Text")->visible);
  button->UpdateText("Go");
  EXPECT_EQ(title->Text()->Text(), "Go");
  EXPECT_FALSE(Traced("full armature"));

  button->Dispose();
  EXPECT_TRUE(title->IsDisposed());
  EXPECT_EQ(button->buttonArmature, nullptr);
  EXPECT_EQ(button->buttonBoneTitle, nullptr);
  EXPECT_TRUE(armature->Display()->IsDisposed());  // its own armature: released
  EXPECT_EQ(button->Parent(), nullptr);
}

TEST_F(ArmatureButtonTest, InPlaceButtonHearsTapsOnTheArmaturesDisplay) {
  auto armature = factory->BuildArmature("Test/Button");
  auto panel = std::make_shared<platform::display::Sprite>();
  stage->AddChild(panel);
  panel->AddChild(armature->Display());
  auto button = std::make_shared<InspectedButton>(armature, "", "", utils::TextFormat{}, false);
  int taps = 0;
  button->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [&](platform::core::Event&) { ++taps; });
  EXPECT_EQ(armature->Display()->Parent(), panel.get());
  Tap(20, 20);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(Traced("button over the full armature Test/Button"));
  EXPECT_EQ(button->buttonBoneTitle, nullptr);
  button->Dispose();
  EXPECT_EQ(panel->NumChildren(), 0);
}

TEST_F(ArmatureButtonTest, APooledDisplaySurvivesTheButtonsDisposal) {
  auto* pool = ArmaturePooler::getInstance();
  auto armature = pool->GetLightArmature(factory, "Test/Button");
  auto first = std::make_shared<ArmatureButton>(armature, "One", "Text");
  stage->AddChild(first);
  first->Dispose();
  EXPECT_FALSE(armature->Display()->IsDisposed());
  EXPECT_EQ(armature->Display()->Parent(), nullptr);
  ASSERT_TRUE(pool->SetLightArmature(armature));

  // The next user of the pooled armature gets a whole, tappable display.
  auto again = pool->GetLightArmature(factory, "Test/Button");
  ASSERT_EQ(again, armature);
  auto second = std::make_shared<ArmatureButton>(again, "Two", "Text");
  stage->AddChild(second);
  int taps = 0;
  second->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [&](platform::core::Event&) { ++taps; });
  Tap(20, 20);
  EXPECT_EQ(taps, 1);
  // The back, the hidden text placeholder and the second title: nothing left of the first.
  EXPECT_EQ(armature->Display()->NumChildren(), 3);

  // Given back before the button's disposal (as game buttons do): still not released.
  ASSERT_TRUE(pool->SetLightArmature(again));
  second->Dispose();
  EXPECT_FALSE(armature->Display()->IsDisposed());

  // The pool disposing it while a button still shows it is harmless too.
  auto third = std::make_shared<ArmatureButton>(pool->GetLightArmature(factory, "Test/Button"));
  stage->AddChild(third);
  pool->DisposeAll();
  EXPECT_EQ(third->NumChildren(), 0);
  Tap(20, 20);
  third->Dispose();
}

}  // namespace
}  // namespace vodurozarorezi::armature
