// Placeholder rectangles and every fit mode, with the masks, the drawing order, the fate of the
// placeholder and the zero-size guard.
#include <cmath>

#include "ArmatureFixture.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"

namespace vodurozarorezi::armature {
namespace {

using platform::display::Rectangle;
using ArmatureUtilsTest = ArmatureFixture;

// Pins down the arithmetic of AddObjectAtPlaceHolder(). It starts from the bone's rectangle or
// from one the caller passes, scales and places the object by the fit mode, and for the two mask
// modes adds a mask that shows just that rectangle. The object goes into the armature's display
// directly below the placeholder, which is then removed, hidden or left to the caller's wish. The
// returned rectangle is the one that was used.
TEST_F(ArmatureUtilsTest, ABonesRectangleIsItsPositionAndItsDisplaysSizeTimesItsScale) {
  auto full = factory->BuildArmature("Test/Scaled");
  auto light = factory->BuildLightArmature("Test/Scaled");
  // The 200 x 200 image scaled by 2 and 0.5 gives 400 x 100, while the position stays unscaled.
  // Full and light armatures must agree on it.
  EXPECT_EQ(ArmatureUtils::GetRectFromBone(*full->GetBone("Place")), (Rectangle{10, 10, 400, 100}));
  EXPECT_EQ(ArmatureUtils::GetRectFromBone(*light->GetBone("Place")), (Rectangle{10, 10, 400, 100}));
  auto panel = factory->BuildArmature("Test/Panel");
  EXPECT_EQ(ArmatureUtils::GetRectFromBone(*panel->GetBone("Place")), (Rectangle{10, 20, 200, 200}));
}

TEST_F(ArmatureUtilsTest, FitModesScaleAndPlaceTheObject) {
  struct Case {
    std::string fit;
    double scaleX, scaleY, x, y;
  };
  // A 100 x 50 object on the 200 x 200 placeholder at 10, 20.
  const Case cases[] = {
      {ArmatureUtils::FIT_CENTER, 2, 2, 10, 70},
      {ArmatureUtils::FIT_CENTER_MASK, 2, 2, 10, 70},
      {ArmatureUtils::FIT_CENTER_MAX, 4, 4, -90, 20},
      {ArmatureUtils::FIT_CENTER_MAX_MASK, 4, 4, -90, 20},
      {ArmatureUtils::FIT_FULL, 2, 4, 10, 20},
      {ArmatureUtils::FIT_NO_RESIZE, 1, 1, 10, 20},
      {ArmatureUtils::FIT_NO_RESIZE_CENTER, 1, 1, 60, 95},
      {"sideways", 1, 1, 3, 4},
  };
  // FIT_CENTER takes the smaller of 200/100 and 200/50: scale 2 gives 200 x 100, so y is 20 + (200
  // - 100) / 2 = 70. FIT_CENTER_MAX takes the larger: scale 4 gives 400 x 200, so x is 10 + (200 -
  // 400) / 2 = -90. FIT_FULL uses each ratio on its own axis. FIT_NO_RESIZE_CENTER gives 10 + 50 =
  // 60 and 20 + 75 = 95.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fit);
    auto panel = factory->BuildArmature("Test/Panel");
    auto object = std::make_shared<platform::display::Quad>(100, 50);
    // A start away from 0, 0 shows that an unknown mode such as "sideways" leaves the position
    // alone, though the object is still added to the display.
    object->x = 3;
    object->y = 4;
    const Rectangle used = ArmatureUtils::AddObjectAtPlaceHolder(object, *panel->GetBone("Place"), c.fit, false);
    EXPECT_EQ(used, (Rectangle{10, 20, 200, 200}));
    EXPECT_DOUBLE_EQ(object->scaleX, c.scaleX);
    EXPECT_DOUBLE_EQ(object->scaleY, c.scaleY);
    EXPECT_DOUBLE_EQ(object->x, c.x);
    EXPECT_DOUBLE_EQ(object->y, c.y);
    EXPECT_EQ(object->Parent(), panel->Display().get());
    const bool masked = c.fit == ArmatureUtils::FIT_CENTER_MASK || c.fit == ArmatureUtils::FIT_CENTER_MAX_MASK;
    EXPECT_EQ(object->Mask() != nullptr, masked);
  }
}

TEST_F(ArmatureUtilsTest, TheMaskIsThePlaceholdersImageCentredOnTheRectangle) {
  for (const std::string& fit : {ArmatureUtils::FIT_CENTER_MASK, ArmatureUtils::FIT_CENTER_MAX_MASK}) {
    SCOPED_TRACE(fit);
    auto panel = factory->BuildArmature("Test/Panel");
    auto placeholder = std::dynamic_pointer_cast<platform::display::Image>(panel->GetBone("Place")->Display());
    auto object = std::make_shared<platform::display::Quad>(100, 50);
    ArmatureUtils::AddObjectAtPlaceHolder(object, *panel->GetBone("Place"), fit, false);
    auto mask = std::dynamic_pointer_cast<platform::display::Image>(object->Mask());
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetTexture(), placeholder->GetTexture());
    // The mask lives in the object's own space and is scaled along with it, so it carries the
    // inverse scale. At object scale 2 the 200 wide image becomes 100 there and 200 again in the
    // armature.
    EXPECT_DOUBLE_EQ(mask->scaleX, 1 / object->scaleX);
    // The mask's area in the armature's space.
    const auto m = object->TransformationMatrix();
    // For FIT_CENTER_MASK the object is at 10, 70 with scale 2, so the mask must lie at 0, -25 to
    // reach 10, 20. For FIT_CENTER_MAX_MASK, at -90, 20 with scale 4, it must lie at 25, 0.
    const auto topLeft = m.TransformPoint({mask->x, mask->y});
    EXPECT_NEAR(topLeft.x, 10, 1e-9);
    EXPECT_NEAR(topLeft.y, 20, 1e-9);
    EXPECT_NEAR(mask->Width() * object->scaleX, 200, 1e-9);
    EXPECT_NEAR(mask->Height() * object->scaleY, 200, 1e-9);
  }
}

TEST_F(ArmatureUtilsTest, GivenRectanglesReplaceTheBonesAndTheObjectsSizes) {
  auto panel = factory->BuildArmature("Test/Panel");
  auto object = std::make_shared<platform::display::Quad>(500, 500);
  const Rectangle given{10, 10, 100, 100};
  const Rectangle used = ArmatureUtils::AddObjectAtPlaceHolder(
      object, *panel->GetBone("Place"), ArmatureUtils::FIT_NO_RESIZE_CENTER, false, given, Rectangle{0, 0, 60, 40});
  EXPECT_EQ(used, given);
  // x is 10 + (100 - 60) / 2 = 30 and y is 10 + (100 - 40) / 2 = 40. The quad's real 500 x 500
  // would give negative positions, so these values prove that the passed size is used.
  EXPECT_EQ(object->x, 30);
  EXPECT_EQ(object->y, 40);
  // With objectRect, "center" sizes by it: 60 x 40 scaled 100/60 is centred vertically.
  auto other = std::make_shared<platform::display::Quad>(500, 500);
  ArmatureUtils::AddObjectAtPlaceHolder(other, *panel->GetBone("Place"), ArmatureUtils::FIT_CENTER, false, given,
                                        Rectangle{0, 0, 60, 40});
  EXPECT_DOUBLE_EQ(other->scaleX, 100.0 / 60);
  EXPECT_DOUBLE_EQ(other->y, 10 + 50 - 40 * (100.0 / 60) / 2);
}

TEST_F(ArmatureUtilsTest, TheObjectLiesDirectlyBelowThePlaceholderWhichIsRemovedOrHidden) {
  auto full = factory->BuildArmature("Test/Panel");
  auto back = full->GetBone("Back")->Display();
  auto other = full->GetBone("Other")->Display();
  auto placed = std::make_shared<platform::display::Quad>(10, 10);
  ArmatureUtils::AddObjectAtPlaceHolder(placed, *full->GetBone("Place"));
  // By default a full armature loses the placeholder's bone, so a caller can't look it up
  // afterwards.
  EXPECT_EQ(full->GetBone("Place"), nullptr);
  const auto& d = *full->Display();
  EXPECT_EQ(d.GetChildIndex(placed.get()), d.GetChildIndex(back.get()) + 1);
  EXPECT_EQ(d.GetChildIndex(other.get()), d.GetChildIndex(placed.get()) + 1);

  // Two ways to the same end: a light armature keeps its bone even when removal is asked for, and
  // a full one keeps it when removal is declined. The placeholder is then made invisible and
  // untouchable, so it can't catch taps above the object.
  for (bool light : {true, false}) {
    SCOPED_TRACE(light);
    auto armature = light ? factory->BuildLightArmature("Test/Panel") : factory->BuildArmature("Test/Panel");
    auto bone = armature->GetBone("Place");
    auto placeholder = bone->Display();
    auto object = std::make_shared<platform::display::Quad>(10, 10);
    ArmatureUtils::AddObjectAtPlaceHolder(object, *bone, ArmatureUtils::FIT_CENTER, light);  // light: asked to remove
    EXPECT_EQ(armature->GetBone("Place"), bone);
    EXPECT_EQ(placeholder->alpha, 0);
    EXPECT_FALSE(placeholder->touchable);
    const auto& container = *armature->Display();
    EXPECT_EQ(container.GetChildIndex(object.get()) + 1, container.GetChildIndex(placeholder.get()));
  }
}

TEST_F(ArmatureUtilsTest, AZeroSizeObjectIsLeftUnscaled) {
  for (const std::string& fit :
       {ArmatureUtils::FIT_CENTER, ArmatureUtils::FIT_CENTER_MASK, ArmatureUtils::FIT_CENTER_MAX,
        ArmatureUtils::FIT_CENTER_MAX_MASK, ArmatureUtils::FIT_FULL}) {
    SCOPED_TRACE(fit);
    auto panel = factory->BuildArmature("Test/Panel");
    // An empty sprite is 0 x 0, so dividing the placeholder's size by its own would give no usable
    // scale.
    auto empty = std::make_shared<platform::display::Sprite>();
    ArmatureUtils::AddObjectAtPlaceHolder(empty, *panel->GetBone("Place"), fit, false);
    EXPECT_EQ(empty->scaleX, 1);
    EXPECT_EQ(empty->scaleY, 1);
    EXPECT_TRUE(std::isfinite(empty->x) && std::isfinite(empty->y));
    // The centring modes put a zero-size object at the middle of the placeholder: 10 + 200 / 2 and
    // 20 + 200 / 2. FIT_FULL does not centre, so only finite values are asked of it.
    if (fit != ArmatureUtils::FIT_FULL) {
      EXPECT_EQ(empty->x, 110);
      EXPECT_EQ(empty->y, 120);
    }
    // A flat object (one side 0) is not stretched to infinity either.
    auto line = std::make_shared<platform::display::Quad>(100, 0);
    ArmatureUtils::AddObjectAtPlaceHolder(line, *panel->GetBone("Other"), fit, false);
    // The line is 100 x 0 and the dot 10 x 10, so a plain vertical ratio would be 10 / 0.
    EXPECT_TRUE(std::isfinite(line->scaleX) && std::isfinite(line->scaleY));
  }
}

}  // namespace
}  // namespace vodurozarorezi::armature
