// The attack button: the cooldown fill on the frame milliseconds, the round mask, and touches
// that count only while the button is enabled.
#include "HudFixture.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudAttackButton.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudEvent.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::stages::hud {
namespace {

using hud_test::HudTest;
using platform::core::TouchPhase;

class HudAttackButtonTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    if (IsSkipped()) return;
    stage->hero = std::make_shared<info::PlayerInfo>();
    stage->hero->CurrentAttackProperties->Cooldown = 1000;
    button =
        std::make_shared<HudAttackButton>(HudFactory()->BuildArmature("AttackButton", "skeleton", "texture"), stage);
    auto shown = button->display();
    shown->scaleX = shown->scaleY = 0.5;
    shown->x = 500;
    shown->y = 200;
    world.GetStage().AddChild(shown);
    button->AddEventListener(HudEvent::ATTACK_TAPPED, [this](platform::core::Event& e) {
      ++taps;
      EXPECT_FALSE(e.params.has_value());
    });
  }
  void TearDown() override {
    if (button) button->Dispose();
    HudTest::TearDown();
  }
  bool Shown(const std::string& bone) const { return button->ButtonArmature()->GetBone(bone)->visible; }
  // The button's centre on the stage.
  platform::display::Point Centre() const {
    const auto bounds = button->display()->GetBounds(&world.GetStage());
    return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
  }
  void Touch(TouchPhase phase) {
    const auto at = Centre();
    world.H().Touch(1, phase, at.x, at.y);
    Step();
  }

  std::shared_ptr<HudAttackButton> button;
  int taps = 0;
};

TEST_F(HudAttackButtonTest, TheFillDrainsOverTheHerosCooldownOnFrameMilliseconds) {
  const double back = utils::BoneTitle::BoxOfBone(*button->ButtonArmature()->GetBone("Back")).height;
  const double max = button->CoolDownMaxHeight();
  EXPECT_NEAR(max, back - 20, 1e-9);
  EXPECT_FALSE(Shown("Cooldown")) << "idle at first";
  EXPECT_EQ(button->CurrentCoolDown(), -1);

  button->SetCooldown();
  EXPECT_TRUE(Shown("Cooldown"));
  EXPECT_EQ(button->CurrentCoolDown(), 1000);
  for (const double share : {0.75, 0.5, 0.25}) {
    button->Update(250);
    EXPECT_NEAR(button->FillHeight(), share * max, 1e-6);
    button->Update(0);  // a paused stage passes 0 ms: the fill stands still
    EXPECT_NEAR(button->FillHeight(), share * max, 1e-6);
  }
  button->Update(250);
  EXPECT_EQ(button->CurrentCoolDown(), -1) << "idle after the fourth frame";
  EXPECT_EQ(button->CurrentCoolDownTime(), 0);
  EXPECT_FALSE(Shown("Cooldown"));
  EXPECT_NEAR(button->FillHeight(), back, 1e-6) << "ready for the next one at the back's full height";

  // The fill stands on its bottom edge, seen through a circle that covers the button's face.
  const auto image = button->CooldownImage();
  const auto box = image->GetBounds(image->Parent());
  button->SetCooldown();
  button->Update(500);
  const auto half = image->GetBounds(image->Parent());
  EXPECT_NEAR(half.y + half.height, box.y + box.height, 1e-6);
  const auto mask = button->RoundMask()->GetBounds(button->RoundMask().get());
  EXPECT_NEAR(mask.width, 2 * box.width / 2.1, 0.5);
  EXPECT_NEAR(mask.x + mask.width / 2, box.x + box.width / 2, 0.5);

  // A new cooldown restarts from 0 with the hero's length of now.
  stage->hero->CurrentAttackProperties->Cooldown = 2000;
  button->SetCooldown();
  button->Update(500);
  EXPECT_NEAR(button->FillHeight(), 0.75 * max, 1e-6);
  // Without a hero (or with no cooldown) nothing starts.
  button->Update(2000);
  stage->hero.reset();
  button->SetCooldown();
  EXPECT_EQ(button->CurrentCoolDown(), -1);
}

TEST_F(HudAttackButtonTest, TouchesCountOnlyWhileEnabled) {
  EXPECT_FALSE(button->Enabled());
  EXPECT_TRUE(Shown("Deactivated"));
  EXPECT_TRUE(Shown("Normal"));
  EXPECT_FALSE(Shown("Press"));

  Touch(TouchPhase::Began);
  EXPECT_FALSE(Shown("Press"));
  EXPECT_FALSE(Playing(HudAttackButton::SOUND));
  Touch(TouchPhase::Ended);
  EXPECT_EQ(taps, 0) << "a disabled button does nothing at all";

  button->SetEnabled(true);
  EXPECT_FALSE(Shown("Deactivated"));
  Touch(TouchPhase::Began);
  EXPECT_TRUE(Shown("Press"));
  EXPECT_FALSE(Shown("Normal"));
  EXPECT_TRUE(Playing(HudAttackButton::SOUND));
  EXPECT_EQ(taps, 0) << "the tap is sent when the finger lifts";
  world.H().Touch(1, TouchPhase::Ended, 10, 10);  // lifted far away
  Step();
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(Shown("Normal"));
  EXPECT_FALSE(Shown("Press"));

  // A touch that began while disabled and ends while enabled is a tap too.
  button->SetEnabled(false);
  Touch(TouchPhase::Began);
  button->SetEnabled(true);
  Touch(TouchPhase::Ended);
  EXPECT_EQ(taps, 2);

  // The cooldown does not hold taps back: the hero's own cooldown decides.
  button->SetCooldown();
  Touch(TouchPhase::Began);
  Touch(TouchPhase::Ended);
  EXPECT_EQ(taps, 3);

  button->Dispose();
  EXPECT_FALSE(button->display());
  button->Dispose();
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::hud
