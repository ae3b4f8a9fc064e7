// The animation cache: shared by armatures of the same data, and the same poses as live
// evaluation at the cache's frame times.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "platform/skeleton/AnimationCache.h"

namespace platform::skeleton {
namespace {

TEST(AnimationCacheTest, SharedPerDataAndFrameRate) {
  auto factory = skeleton_test::FixtureFactory();
  auto a = factory->BuildLightArmature("Test/Body");
  auto b = factory->BuildLightArmature("Test/Body");
  auto cache = a->EnableAnimationCache(60);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(b->EnableAnimationCache(60), cache);
  EXPECT_NE(b->EnableAnimationCache(30), cache);
  EXPECT_EQ(cache->PoseCount(), 61u + 121u + 25u);  // walk 1 s, idle 2 s, twice 0.4 s
  EXPECT_EQ(cache->PoseAt("fly", 0), nullptr);
}

TEST(AnimationCacheTest, CachedAndLivePosesAgree) {
  auto factory = skeleton_test::FixtureFactory();
  for (const std::string animation : {"walk", "idle"}) {
    auto live = factory->BuildArmature("Test/Body");
    auto cached = factory->BuildArmature("Test/Body");
    cached->EnableAnimationCache(60);
    live->GetAnimation().GotoAndPlay(animation, 0);
    cached->GetAnimation().GotoAndPlay(animation, 0);
    for (int frame = 0; frame < 90; ++frame) {
      live->AdvanceTime(1.0 / 60);
      cached->AdvanceTime(1.0 / 60);
      for (const auto& bone : live->Bones()) {
        const auto other = cached->GetBone(bone->Name());
        EXPECT_NEAR(bone->global.x, other->global.x, 1e-6) << animation << " " << frame << " " << bone->Name();
        EXPECT_NEAR(bone->global.y, other->global.y, 1e-6);
        EXPECT_NEAR(bone->global.rotation, other->global.rotation, 1e-6);
        EXPECT_NEAR(bone->global.scaleX, other->global.scaleX, 1e-6);
      }
    }
    // Held values switch at a keyframe; at exact frame times both agree (a summed step may land
    // a rounding error either side of the keyframe).
    for (int frame = 0; frame <= 60; ++frame) {
      live->GetAnimation().GotoAndStop(animation, frame / 60.0);
      cached->GetAnimation().GotoAndStop(animation, frame / 60.0);
      for (const auto& slot : live->Slots()) {
        const auto other = cached->GetSlot(slot->Name());
        EXPECT_EQ(slot->DisplayIndex(), other->DisplayIndex()) << animation << " " << frame;
        EXPECT_DOUBLE_EQ(slot->Alpha(), other->Alpha());
      }
      EXPECT_EQ(live->Display()->GetChildAt(0)->name, cached->Display()->GetChildAt(0)->name);
    }
    // A bone offset set by code still applies on a cached armature.
    live->GetBone("root")->offset.x = 7;
    cached->GetBone("root")->offset.x = 7;
    live->InvalidateUpdate();
    cached->InvalidateUpdate();
    live->AdvanceTime(0);
    cached->AdvanceTime(0);
    EXPECT_NEAR(cached->GetBone("hand")->global.x, live->GetBone("hand")->global.x, 1e-6);
    cached->DisableAnimationCache();
    EXPECT_EQ(cached->GetAnimationCache(), nullptr);
  }
}

}  // namespace
}  // namespace platform::skeleton
