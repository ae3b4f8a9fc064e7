// Letting go of an armature: out of the clock, off its parent, disposed unless the pool holds it,
// and given back to the pool's free entries when asked.
#include "ArmatureFixture.h"
#include "platform/display/Sprite.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"

namespace vodurozarorezi::armature {
namespace {

using ArmatureReleaseTest = ArmatureFixture;
using Pooled = ArmatureRelease::Pooled;

// Runs Release() over built and pooled armatures with both Pooled values. In all four cases the
// caller's pointer is emptied, the armature leaves the clock and its display leaves the parent.
// Where it came from decides whether it is disposed; Pooled makes a difference only for pooled
// ones, whose entry stays handed out or becomes free.
TEST_F(ArmatureReleaseTest, OwnArmaturesAreDisposedPooledOnesLiveOn) {
  auto* pool = ArmaturePooler::getInstance();
  struct Case {
    const char* name;
    bool fromPool;
    Pooled pooled;
    bool disposed;
    bool handedOutAfter;
  };
  for (const Case& c : {Case{"built, kept", false, Pooled::Keep, true, false},
                        Case{"built, given back", false, Pooled::GiveBack, true, false},
                        Case{"from the pool, kept", true, Pooled::Keep, false, true},
                        Case{"from the pool, given back", true, Pooled::GiveBack, false, false}}) {
    auto armature = c.fromPool ? pool->GetLightArmature(factory, "Test/Button") : factory->BuildArmature("Test/Button");
    ASSERT_NE(armature, nullptr) << c.name;
    // Release() empties the pointer it is given, so this copy is what the checks below look at.
    auto held = armature;
    auto parent = std::make_shared<platform::display::Sprite>();
    parent->AddChild(armature->Display());
    AnimationClock::Current().Add(armature);

    ArmatureRelease::Release(armature, c.pooled);
    EXPECT_EQ(armature, nullptr) << c.name;
    EXPECT_FALSE(AnimationClock::Current().Contains(held.get())) << c.name;
    EXPECT_EQ(parent->NumChildren(), 0) << c.name;
    EXPECT_EQ(held->IsDisposed(), c.disposed) << c.name;
    EXPECT_EQ(pool->IsHandedOut(held.get()), c.handedOutAfter) << c.name;
    // Kept or given back, a pooled armature still belongs to the pool; with Keep its entry stays
    // handed out until someone returns it.
    EXPECT_EQ(pool->Holds(held.get()), c.fromPool) << c.name;

    ArmatureRelease::Release(armature, c.pooled);  // an empty pointer: nothing happens
  }
}

TEST_F(ArmatureReleaseTest, AGivenBackArmatureServesTheNextRequest) {
  auto* pool = ArmaturePooler::getInstance();
  auto armature = pool->GetLightArmature(factory, "Test/Button");
  // Used only to compare addresses. After the release the pool's free entry keeps the object
  // alive.
  const auto* raw = armature.get();
  ArmatureRelease::Release(armature, Pooled::GiveBack);
  auto again = pool->GetLightArmature(factory, "Test/Button");
  EXPECT_EQ(again.get(), raw);
  EXPECT_FALSE(again->IsDisposed());
}

}  // namespace
}  // namespace vodurozarorezi::armature
