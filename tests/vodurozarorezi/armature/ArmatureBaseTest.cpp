// The full-armature holder: its size, the animation clock and its disposal.
#include "ArmatureFixture.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmatureBase.h"

namespace vodurozarorezi::armature {
namespace {

// Checks the size a holder reports for its armature and what disposal does to the clock, the
// armature and its display's parent. A new WorldClock is installed after the base set-up and taken
// out before the base tear-down, so no test sees armatures that another one left running.
class ArmatureBaseTest : public ArmatureFixture {
 protected:
  void SetUp() override {
    ArmatureFixture::SetUp();
    AnimationClock::Install(std::make_shared<platform::skeleton::WorldClock>());
  }
  void TearDown() override {
    AnimationClock::Install(nullptr);
    ArmatureFixture::TearDown();
  }
};

TEST_F(ArmatureBaseTest, SizeComesFromTheBackBoneOrTheDisplay) {
  ArmatureBase withBack(factory->BuildArmature("Test/Panel"));
  EXPECT_EQ(withBack.Width, 200);  // 100 x 40 scaled 2 x 1
  EXPECT_EQ(withBack.Height, 40);
  ArmatureBase plain(factory->BuildArmature("Test/Plain"));
  // With no "Back" bone to measure, the size is that of the display, here the single 200 x 200
  // "place" image.
  EXPECT_EQ(plain.Width, 200);
  EXPECT_EQ(plain.Height, 200);
  withBack.Dispose();
  plain.Dispose();
}

TEST_F(ArmatureBaseTest, TheClockFlagAndDisposal) {
  ArmatureBase onClock(factory->BuildArmature("Test/Plain"));
  ArmatureBase offClock(factory->BuildArmature("Test/Plain"), false);
  EXPECT_TRUE(AnimationClock::Current().Contains(onClock.Armature().get()));
  EXPECT_FALSE(AnimationClock::Current().Contains(offClock.Armature().get()));

  auto parent = std::make_shared<platform::display::Sprite>();
  parent->AddChild(offClock.Armature()->Display());
  // Dispose() empties the holder's pointer, so a second reference is needed to ask the armature
  // about its state afterwards.
  auto armature = offClock.Armature();
  offClock.Dispose();
  EXPECT_EQ(offClock.Armature(), nullptr);
  EXPECT_TRUE(armature->IsDisposed());
  EXPECT_EQ(parent->NumChildren(), 0);
  // A repeated Dispose() finds nothing held and must pass quietly.
  offClock.Dispose();

  auto held = onClock.Armature();
  onClock.Dispose();
  EXPECT_FALSE(AnimationClock::Current().Contains(held.get()));
  EXPECT_TRUE(held->IsDisposed());
}

}  // namespace
}  // namespace vodurozarorezi::armature
