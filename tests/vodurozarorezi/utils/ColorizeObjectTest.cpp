// Colour filters: colorize, decolorize, tint, armature colours and the brightness animation.
#include <gtest/gtest.h>

#include "ToolkitFixtures.h"
#include "harness/Harness.h"
#include "platform/app/JugglerHookup.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/utils/ColorizeObject.h"

namespace vodurozarorezi::utils {
namespace {

using platform::display::ColorMatrixFilter;

// The cast gives null both for an object without a filter and for one with another kind of filter,
// so check the result before reading its matrix.
std::shared_ptr<ColorMatrixFilter> MatrixOf(const platform::display::DisplayObject& object) {
  return std::dynamic_pointer_cast<ColorMatrixFilter>(object.Filter());
}

TEST(ColorizeObjectTest, ColorizeAppliesTheAdjustmentsInOrder) {
  platform::display::Quad quad(10, 10);
  ColorizeObject::Colorize(quad);
  ASSERT_NE(MatrixOf(quad), nullptr) << "all zeros still put a filter in place";
  // A new filter's matrix is the neutral one, so four zero adjustments must leave it exactly as it
  // was.
  EXPECT_EQ(MatrixOf(quad)->Matrix(), ColorMatrixFilter().Matrix());

  ColorizeObject::Colorize(quad, 0.7, 0.3, 0.05, 0.3);
  ColorMatrixFilter expected;
  // Matrix products depend on their order, so this sequence of hue, saturation, brightness and
  // contrast has to match the one in Colorize for the exact comparison to hold.
  expected.AdjustHue(0.7);
  expected.AdjustSaturation(0.3);
  expected.AdjustBrightness(0.05);
  expected.AdjustContrast(0.3);
  EXPECT_EQ(MatrixOf(quad)->Matrix(), expected.Matrix());

  ColorizeObject::Colorize(quad, 0.7, 0);  // a two-value colour table: hue and saturation only
  // This starts from a new filter, so the match also shows that the second Colorize does not build
  // on the values of the call before.
  ColorMatrixFilter hueOnly;
  hueOnly.AdjustHue(0.7);
  EXPECT_EQ(MatrixOf(quad)->Matrix(), hueOnly.Matrix());

  ColorizeObject::Decolorize(quad);
  EXPECT_EQ(quad.Filter(), nullptr);
  // Called again with no filter in place, Decolorize must change nothing.
  ColorizeObject::Decolorize(quad);
  EXPECT_EQ(quad.Filter(), nullptr);
}

TEST(ColorizeObjectTest, TintMovesTowardsTheColour) {
  platform::display::Quad quad(10, 10);
  ColorizeObject::Tint(quad, 0xFF0000, 0.5);
  ColorMatrixFilter expected;
  expected.Tint(0xFF0000, 0.5);
  ASSERT_NE(MatrixOf(quad), nullptr);
  EXPECT_EQ(MatrixOf(quad)->Matrix(), expected.Matrix());
}

TEST(ColorizeObjectTest, ColorizeArmatureColoursEveryImageOfEverySlot) {
  auto factory = toolkit_test::TitleFactory();
  auto armature = factory->BuildLightArmature("Test/Title");
  auto spare = std::make_shared<platform::display::Image>(factory->GetTextureDisplay("red")->GetTexture());
  armature->GetSlot("Back")->SetDisplay(spare, 1);  // a display that is not shown
  ColorizeObject::ColorizeArmature(*armature);
  int images = 0;
  for (const auto& slot : armature->Slots())
    for (const auto& display : slot->DisplayList())
      if (auto image = std::dynamic_pointer_cast<platform::display::Image>(display)) {
        EXPECT_EQ(image->Color(), 0xFF0000u) << slot->Name();
        ++images;
      }
  // Each of the four slots brings one image and the spare makes five; the count also keeps the
  // loop from passing because it found no image at all.
  EXPECT_EQ(images, 5);
  EXPECT_EQ(spare->Color(), 0xFF0000u);
  ColorizeObject::ColorizeArmature(*armature, 0xFFFFFF);
  EXPECT_EQ(spare->Color(), 0xFFFFFFu);
}

TEST(ColorizeObjectTest, BrightnessAnimationEndsAsTheEndValueSays) {
  harness::Harness h;
  ASSERT_TRUE(h.Ready());
  platform::app::JugglerHookup hookup(h.App());
  auto toZero = std::make_shared<platform::display::Quad>(10, 10);
  ColorizeObject::BrightnessAnimation(toZero, 0.5, 0, 1);
  ColorMatrixFilter start;
  start.AdjustBrightness(0.5);
  ASSERT_NE(MatrixOf(*toZero), nullptr);
  EXPECT_EQ(MatrixOf(*toZero)->Matrix(), start.Matrix());
  // One step of 500 ms is half of the 1 s animation, so the brightness going from 0.5 to 0 stands
  // at 0.25.
  h.Step(1, 500);
  ColorMatrixFilter half;
  half.AdjustBrightness(0.25);
  ASSERT_NE(MatrixOf(*toZero), nullptr);
  EXPECT_NEAR(MatrixOf(*toZero)->Matrix()[4], half.Matrix()[4], 1e-6);
  // With the first step this makes 500 + 3 x 250 = 1250 ms, which is past the end.
  h.Step(3, 250);
  EXPECT_EQ(toZero->Filter(), nullptr) << "an end of 0 takes the filter off";

  auto lasting = std::make_shared<platform::display::Quad>(10, 10);
  // No step runs before the next check, so the end value has to be applied inside the call itself.
  ColorizeObject::BrightnessAnimation(lasting, 0.5, 0.5, 0);
  ASSERT_NE(MatrixOf(*lasting), nullptr) << "a time of 0 ends at once and keeps the brightness";
  EXPECT_EQ(MatrixOf(*lasting)->Matrix(), start.Matrix());
  h.Step(2, 500);
  EXPECT_NE(lasting->Filter(), nullptr);

  auto disposed = std::make_shared<platform::display::Quad>(10, 10);
  ColorizeObject::BrightnessAnimation(disposed, 0.5, 0, 1);
  // The object is disposed with the whole second still to run; the steps below carry the time past
  // the end, and no filter may come back.
  disposed->Dispose();
  h.Step(3, 500);
  EXPECT_EQ(disposed->Filter(), nullptr);
}

TEST(ColorizeObjectTest, BrightnessAnimationReplacesOnlyItsOwnTween) {
  harness::Harness h;
  ASSERT_TRUE(h.Ready());
  platform::app::JugglerHookup hookup(h.App());
  auto* juggler = platform::tween::Juggler::getInstance();
  ASSERT_NE(juggler, nullptr);
  auto quad = std::make_shared<platform::display::Quad>(10, 10);
  auto fade = std::make_shared<platform::tween::Tween>(1, platform::tween::Ease::Linear);
  fade->Animate(
      "alpha", 0,
      platform::tween::PropertyAccessor{[quad] { return quad->alpha; }, [quad](double v) { quad->alpha = v; }});
  // The fade is tied to the same quad as the brightness animation, so a replacement that removed
  // every tween of that target would stop it too.
  fade->SetTarget(quad.get());
  juggler->Add(fade);

  ColorizeObject::BrightnessAnimation(quad, 0.5, 0, 1);
  EXPECT_TRUE(juggler->Contains(fade.get())) << "the fade of the object goes on";
  h.Step(1, 500);
  // A second animation replaces the first: the first's end (0) never takes the new filter off.
  ColorizeObject::BrightnessAnimation(quad, 0.2, 0.4, 1);
  // These 1000 ms finish the second animation. The first would have ended after only 500 of them,
  // and the fade, at 1500 ms in all, is over as well.
  h.Step(4, 250);
  EXPECT_NEAR(quad->alpha, 0, 1e-9) << "the fade ran to its end";
  ASSERT_NE(MatrixOf(*quad), nullptr);
  ColorMatrixFilter end;
  end.AdjustBrightness(0.4);
  EXPECT_EQ(MatrixOf(*quad)->Matrix(), end.Matrix());
}

}  // namespace
}  // namespace vodurozarorezi::utils
