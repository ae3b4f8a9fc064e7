// Armature posing and display: global bone transforms under nested rotation, scale and inherit
// flags, display-index and draw-order keyframes, display bounds, replacing displays, removing
// bones, nested child armatures and event delivery after the update.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Fixture.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/skeleton/AnimationEvent.h"
#include "platform/skeleton/Armature.h"

namespace platform::skeleton {
namespace {

// The tests pose "Test/Body" either by stopping "walk" at a time or by playing and advancing it,
// then compare bones, slots and the children of the display sprite with values worked out by hand.
// Bones pass their transforms down to child bones, slots put one display of their list into the
// sprite, and a slot may hold a whole child armature. Changes made by code to offsets or
// visibility are followed by InvalidateUpdate and AdvanceTime(0), which refresh the pose without
// moving time.
constexpr double PI = std::numbers::pi;

// The factory is a temporary here, so the armature has to work after the caller's hold on its
// factory is gone.
std::shared_ptr<Armature> Body() { return skeleton_test::FixtureFactory()->BuildArmature("Test/Body"); }

TEST(ArmatureTest, GlobalTransformsOfTheSetupPose) {
  auto armature = Body();
  ASSERT_NE(armature, nullptr);
  struct Case {
    std::string bone;
    double x, y, rotation, scaleX, scaleY;
  };
  // The arm's quarter turn sends a child's x axis along global y and its y axis along negative
  // global x. The hand at 109, 60 therefore lies 10 along the arm's doubled x axis and 1 along its
  // y axis from 110, 50.
  const Case cases[] = {
      {"root", 100, 50, 0, 1, 1},
      {"arm", 110, 50, PI / 2, 2, 1},
      {"hand", 109, 60, PI / 2, 2, 3},        // scale and rotation of both parents
      {"fixedScale", 110, 60, PI / 2, 1, 1},  // keeps its own scale
      {"detached", 7, 8, PI / 2, 2, 1},       // keeps its own position
      {"marker", 80, 40, 0, 1, 1},
  };
  for (const Case& c : cases) {
    auto bone = armature->GetBone(c.bone);
    ASSERT_NE(bone, nullptr) << c.bone;
    EXPECT_NEAR(bone->global.x, c.x, 1e-9) << c.bone;
    EXPECT_NEAR(bone->global.y, c.y, 1e-9) << c.bone;
    EXPECT_NEAR(bone->global.rotation, c.rotation, 1e-9) << c.bone;
    EXPECT_NEAR(bone->global.scaleX, c.scaleX, 1e-9) << c.bone;
    EXPECT_NEAR(bone->global.scaleY, c.scaleY, 1e-9) << c.bone;
  }
  // Without inherited rotation the bone turns by its own 10 degrees under the parent's scale.
  const auto& m = armature->GetBone("fixedAngle")->GlobalMatrix();
  const double r = 10 * PI / 180;
  // Checked as a matrix because the result is sheared: the parent's x scale of 2 acts after the
  // bone's turn and doubles a and c, the x parts of both axes, which are then no longer at right
  // angles. One rotation and two scales could not describe it.
  EXPECT_NEAR(m.a, 2 * std::cos(r), 1e-9);
  EXPECT_NEAR(m.b, std::sin(r), 1e-9);
  EXPECT_NEAR(m.c, -2 * std::sin(r), 1e-9);
  EXPECT_NEAR(m.d, std::cos(r), 1e-9);
}

TEST(ArmatureTest, AnimatedParentMovesChildrenAndOffsetApplies) {
  auto armature = Body();
  armature->GetAnimation().GotoAndStop("walk", 0.5);  // root: x + 20, rotation 45 degrees
  auto root = armature->GetBone("root");
  auto arm = armature->GetBone("arm");
  EXPECT_NEAR(root->global.x, 120, 1e-9);
  EXPECT_NEAR(root->global.rotation, PI / 4, 1e-9);
  // The arm sits 10 along the root's x axis, so the root's 45 degrees swing it round; its own 90
  // degrees then add up to 135.
  EXPECT_NEAR(arm->global.x, 120 + 10 * std::cos(PI / 4), 1e-9);
  EXPECT_NEAR(arm->global.y, 50 + 10 * std::sin(PI / 4), 1e-9);
  EXPECT_NEAR(arm->global.rotation, 3 * PI / 4, 1e-9);

  // The offset comes on top of the setup pose and the animation and replaces neither: y becomes 50
  // + 5 while the animated x stays 120. The doubled x scale reaches the children too, moving the
  // arm from 10 to 20 away from the root.
  root->offset.y = 5;
  root->offset.scaleX = 2;
  armature->InvalidateUpdate();
  armature->AdvanceTime(0);
  EXPECT_NEAR(root->global.y, 55, 1e-9);
  EXPECT_NEAR(arm->global.x, 120 + 20 * std::cos(PI / 4), 1e-9);
}

TEST(ArmatureTest, DisplayIndexKeyframesSwitchImagesAndDrawOrder) {
  auto armature = Body();
  auto& sprite = *armature->Display();
  auto body = armature->GetSlot("body");
  EXPECT_EQ(armature->Slots().size(), 3u);
  EXPECT_EQ(body->DisplayList().size(), 2u);  // also the one not shown
  armature->GetAnimation().GotoAndStop("walk", 0.2);
  EXPECT_EQ(body->Display()->name, "red");
  EXPECT_EQ(sprite.GetChildAt(0)->name, "red");
  EXPECT_EQ(sprite.NumChildren(), 3);
  armature->GetAnimation().GotoAndStop("walk", 0.6);
  EXPECT_EQ(body->Display()->name, "green");
  EXPECT_DOUBLE_EQ(body->Display()->alpha, 0.5);
  // The draw-order keyframe at frame 5 puts the body on top.
  EXPECT_EQ(sprite.GetChildAt(-1)->name, "green");
  EXPECT_EQ(sprite.GetChildAt(0)->name, "blue");
  // The red image stays in the slot's list but has left the sprite, so its child index is -1. Code
  // that needs an image whether shown or not has to go through DisplayList.
  EXPECT_EQ(sprite.GetChildIndex(body->DisplayList()[0].get()), -1);
}

TEST(ArmatureTest, DisplayBoundsFollowBoneDisplayTransformAndPivot) {
  auto armature = Body();
  // Bounds are measured in the space of the armature's own display, so they compare directly with
  // the global positions of the bones.
  const auto* space = armature->Display().get();
  // 16 x 16 region, pivot 8, 8 on the root bone at 100, 50.
  const auto body = armature->GetBone("root")->Display()->GetBounds(space);
  // The pivot point lands on the bone, so the corner is 100 - 8 = 92 and 50 - 8 = 42.
  EXPECT_NEAR(body.x, 92, 1e-9);
  EXPECT_NEAR(body.y, 42, 1e-9);
  EXPECT_NEAR(body.width, 16, 1e-9);
  // The marker's display scales 2 x 0.5 on a bone at 80, 40 with no pivot.
  const auto marker = armature->GetBone("marker")->Display()->GetBounds(space);
  EXPECT_NEAR(marker.x, 80, 1e-9);
  EXPECT_NEAR(marker.y, 40, 1e-9);
  // 16 x 2 = 32 wide and 16 x 0.5 = 8 high, with the corner on the bone itself.
  EXPECT_NEAR(marker.width, 32, 1e-9);
  EXPECT_NEAR(marker.height, 8, 1e-9);
}

TEST(ArmatureTest, AlphaAndColourSetByCodeHoldUntilTheAnimationChangesThem) {
  auto armature = skeleton_test::FixtureFactory()->BuildLightArmature("Test/Body");
  auto marker = std::dynamic_pointer_cast<display::Image>(armature->GetSlot("marker")->Display());
  marker->alpha = 0;  // a hidden placeholder
  marker->SetColor(0xFF0000);
  // Colour every image of the body slot, also the one not shown yet.
  for (const auto& d : armature->GetSlot("body")->DisplayList())
    std::dynamic_pointer_cast<display::Image>(d)->SetColor(0x00FF00);
  armature->GetAnimation().GotoAndPlay("walk");
  armature->AdvanceTime(0.3);
  // The walk has moved on by 0.3 s without writing over the values set by code.
  EXPECT_DOUBLE_EQ(marker->alpha, 0);
  EXPECT_EQ(marker->Color(), 0xFF0000u);
  auto body = armature->GetSlot("body");
  EXPECT_EQ(std::dynamic_pointer_cast<display::Image>(body->DisplayList()[1])->Color(), 0x00FF00u);
  armature->AdvanceTime(0.3);  // the body's alpha is keyed: the animation sets it
  EXPECT_NEAR(body->Display()->alpha, 0.5, 1e-9);
}

TEST(ArmatureTest, ReplacingADisplayKeepsItsPlaceInTheDrawOrder) {
  auto armature = Body();
  auto quad = std::make_shared<display::Quad>(4, 4);
  quad->name = "quad";
  auto marker = armature->GetSlot("marker");
  // Looked up before SetDisplay, since afterwards the slot no longer returns the old display.
  const int index = armature->Display()->GetChildIndex(marker->Display().get());
  marker->SetDisplay(quad);
  armature->AdvanceTime(0);
  EXPECT_EQ(marker->Display(), quad);
  EXPECT_EQ(armature->Display()->GetChildIndex(quad.get()), index);
  // The new display takes its position from the marker bone at 80, 40, although the quad was never
  // placed by the test.
  EXPECT_NEAR(quad->x, 80, 1e-9);
  EXPECT_NEAR(quad->y, 40, 1e-9);
}

TEST(ArmatureTest, ADisplayIndexSetByCodeHoldsWhereTheAnimationSetsNone) {
  auto armature = Body();
  auto marker = armature->GetSlot("marker");
  // Index -1 shows nothing: the slot's Display becomes null and the sprite holds two children
  // instead of three.
  marker->SetDisplayIndex(-1);
  armature->GetAnimation().GotoAndPlay("walk");
  armature->AdvanceTime(0.6);
  EXPECT_EQ(marker->Display(), nullptr);
  EXPECT_EQ(armature->Display()->NumChildren(), 2);
  auto body = armature->GetSlot("body");
  body->SetDisplayIndex(0);  // keyed: the next pose sets it back
  // Now at 0.7 s, where the keyed index is 1. No new keyframe has to be crossed: working out the
  // pose is enough to undo the 0 set by code.
  armature->AdvanceTime(0.1);
  EXPECT_EQ(body->DisplayIndex(), 1);
}

TEST(ArmatureTest, ObjectsAddedByCodeKeepTheirPlaceBelowASlotDisplay) {
  auto armature = Body();
  auto& sprite = *armature->Display();
  auto widget = std::make_shared<display::Quad>(5, 5);
  auto marker = armature->GetSlot("marker")->Display();
  // Inserting at the marker's own index pushes the marker up by one, so the widget lies directly
  // below it. When the draw order changes, the widget has to move along with the marker and stay
  // beneath it.
  sprite.AddChildAt(widget, sprite.GetChildIndex(marker.get()));
  armature->GetAnimation().GotoAndStop("walk", 0.6);  // new order: marker, hand, body
  EXPECT_EQ(sprite.NumChildren(), 4);
  EXPECT_EQ(sprite.GetChildAt(0), widget);
  EXPECT_EQ(sprite.GetChildAt(1), marker);
  EXPECT_EQ(sprite.GetChildAt(-1)->name, "green");
  // Hiding a bone reaches the display of its slot only with the next update, hence the refresh
  // before the check.
  armature->GetBone("marker")->visible = false;
  armature->InvalidateUpdate();
  armature->AdvanceTime(0);
  EXPECT_FALSE(marker->visible);
}

TEST(ArmatureTest, RemovingABoneTakesItsChildrenAndSlots) {
  auto armature = Body();
  auto arm = armature->GetBone("arm");
  // Fetched before the removal, because the slot cannot be looked up afterwards. Holding this
  // pointer keeps the object alive, so the test can see that the child was disposed and not merely
  // dropped.
  auto child = armature->GetSlot("hand")->ChildArmature();
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(armature->RemoveBone(arm.get()));
  EXPECT_EQ(armature->GetBone("arm"), nullptr);
  EXPECT_EQ(armature->GetBone("hand"), nullptr);
  // Five of the seven bones go: the arm and the four below it. Only the root and the marker, which
  // do not hang on the arm, are left, each with its slot's display.
  EXPECT_EQ(armature->Bones().size(), 2u);
  EXPECT_EQ(armature->GetSlot("hand"), nullptr);
  EXPECT_TRUE(child->IsDisposed());
  EXPECT_EQ(armature->Display()->NumChildren(), 2);
  EXPECT_EQ(arm->GetArmature(), nullptr);
  EXPECT_FALSE(armature->RemoveBone(arm.get()));  // twice: nothing
  armature->GetAnimation().GotoAndPlay("walk");
  armature->AdvanceTime(0.5);  // still animates what is left
  EXPECT_NEAR(armature->GetBone("root")->global.x, 120, 1e-9);

  auto light = skeleton_test::FixtureFactory()->BuildLightArmature("Test/Body");
  // The bones of a light armature are fixed: asking to remove one throws, where the full armature
  // above returns true or false.
  EXPECT_THROW(light->RemoveBone(light->GetBone("arm").get()), std::logic_error);
}

TEST(ArmatureTest, ChildArmaturesThreeLevelsDeepAdvanceWithTheirParent) {
  auto armature = Body();
  auto level1 = armature->GetBone("hand")->ChildArmature();
  ASSERT_NE(level1, nullptr);
  auto level2 = level1->GetBone("b")->ChildArmature();
  ASSERT_NE(level2, nullptr);
  auto level3 = level2->GetBone("b")->ChildArmature();
  ASSERT_NE(level3, nullptr);
  EXPECT_EQ(level3->Name(), "Test/Level3");
  EXPECT_EQ(armature->GetSlot("hand")->Display(), level1->Display());
  // The test starts no animation itself; the children are already playing when built, and
  // advancing the outermost armature carries the time down to each of them.
  armature->AdvanceTime(0.25);
  EXPECT_NEAR(level1->GetBone("b")->global.rotation, PI / 2, 1e-9);
  // Global values are relative to the bone's own armature, so the turn of level 1 does not show in
  // the x of level 2.
  EXPECT_NEAR(level2->GetBone("b")->global.x, 25, 1e-9);
  EXPECT_NEAR(level3->GetBone("b")->global.y, 12.5, 1e-9);
  armature->AdvanceTime(0.25);
  EXPECT_NEAR(level3->GetBone("b")->global.y, 25, 1e-9);
  // The deepest image lies inside every parent's display.
  EXPECT_TRUE(armature->Display()->Contains(level3->GetBone("b")->Display().get()));
}

TEST(ArmatureTest, EventsArriveAfterTheUpdateAndListenersMayDispose) {
  auto armature = Body();
  std::vector<std::string> seen;
  double rootXAtEvent = 0;
  armature->AddEventListener(AnimationEvent::ANIMATION_FRAME_EVENT, [&](core::Event& e) {
    seen.push_back(*e.Params<std::string>());
    // Runs for both events, so the value left is the one seen at "kick". That event lies at 0.7 s,
    // where the root would be at 128, but the step ends at 0.75 s and the listener finds 130.
    rootXAtEvent = armature->GetBone("root")->global.x;
  });
  armature->AddEventListener(AnimationEvent::COMPLETE, [&](core::Event& e) {
    seen.push_back(e.type);
    // Disposes the armature while its own events are being delivered. The test's pointer still
    // holds the object, so the checks after the step can read it.
    static_cast<AnimationEvent&>(e).armature->Dispose();
  });
  armature->GetAnimation().GotoAndPlay("walk");
  armature->AdvanceTime(0.75);
  EXPECT_EQ(seen, (std::vector<std::string>{"step", "kick"}));
  EXPECT_NEAR(rootXAtEvent, 130, 1e-9);  // the pose of the whole step is in place
  armature->AdvanceTime(1);
  EXPECT_EQ(seen.back(), "complete");
  EXPECT_TRUE(armature->IsDisposed());
  armature->AdvanceTime(1);  // harmless
}

TEST(ArmatureTest, AListenerThatAdvancesTheArmatureAgainGetsItsOwnEvents) {
  auto armature = Body();
  std::vector<std::string> seen;
  bool nested = false;
  armature->AddEventListener(AnimationEvent::ANIMATION_FRAME_EVENT, [&](core::Event& e) {
    // Copied before the nested advance, so the comparison below does not depend on what that call
    // does to the event.
    const std::string name = *e.Params<std::string>();
    seen.push_back(name);
    // The flag limits the test to a single nested advance.
    if (name == "step" && !nested) {
      nested = true;
      armature->AdvanceTime(0.5);  // passes "kick" while "step" is being delivered
    }
    // Read from the event itself after the nested delivery: it must still say "step" and not the
    // "kick" delivered in between.
    seen.push_back(static_cast<AnimationEvent&>(e).eventName + " after");
  });
  armature->GetAnimation().GotoAndPlay("walk");
  armature->AdvanceTime(0.25);
  // The inner step from 0.25 to 0.75 s delivers its event in full before the outer listener goes
  // on, so the "after" entries come in reverse order.
  EXPECT_EQ(seen, (std::vector<std::string>{"step", "kick", "kick after", "step after"}));
}

}  // namespace
}  // namespace platform::skeleton
