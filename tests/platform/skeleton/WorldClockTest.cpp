// The world clock: idempotent adding, removal (also while it advances), time scale, one failing
// armature not stopping the others, and a steady frame of many armatures allocating nothing.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "Fixture.h"
#include "platform/core/Trace.h"
#include "platform/skeleton/AnimationEvent.h"
#include "platform/skeleton/WorldClock.h"

namespace platform::skeleton {
namespace {

TEST(WorldClockTest, AdvancesOnlyWhatItHoldsScaled) {
  auto factory = skeleton_test::FixtureFactory();
  auto on = factory->BuildArmature("Test/Level2");
  auto off = factory->BuildArmature("Test/Level2");
  WorldClock clock;
  clock.Add(on);
  // The second Add of the same armature changes nothing: the clock still counts one.
  clock.Add(on);
  EXPECT_EQ(clock.Size(), 1u);
  EXPECT_TRUE(clock.Contains(on.get()));
  EXPECT_FALSE(clock.Contains(off.get()));
  clock.timeScale = 0.5;
  // Half a second at time scale 0.5 advances the armature by 0.25 s, which brings bone b to x 25.
  clock.AdvanceTime(0.5);
  EXPECT_NEAR(on->GetBone("b")->global.x, 25, 1e-9);
  EXPECT_NEAR(off->GetBone("b")->global.x, 0, 1e-9);
  clock.Remove(on.get());
  clock.AdvanceTime(0.5);
  EXPECT_NEAR(on->GetBone("b")->global.x, 25, 1e-9);
  clock.Add(on);
  // No Remove follows the Dispose: after the next advance the clock no longer holds the disposed
  // armature.
  on->Dispose();
  clock.AdvanceTime(0.1);
  EXPECT_FALSE(clock.Contains(on.get()));
}

TEST(WorldClockTest, AFailingListenerDoesNotStopTheOthers) {
  std::vector<std::string> lines;
  // The sink writes to a local vector, so it has to be taken off again before this test returns.
  core::SetTraceSink([&](std::string_view line) { lines.emplace_back(line); });
  auto factory = skeleton_test::FixtureFactory();
  WorldClock clock;
  std::vector<std::shared_ptr<Armature>> list;
  int started = 0;
  for (int i = 0; i < 3; ++i) {
    auto a = factory->BuildArmature("Test/Body");
    a->GetAnimation().GotoAndPlay("walk");
    a->AddEventListener(AnimationEvent::START, [&started, i](core::Event&) {
      ++started;
      // Only the first armature added throws, so the other two still have their turn to come. The
      // count goes up before the throw, which is why all three are counted.
      if (i == 0) throw std::runtime_error("boom");
    });
    clock.Add(a);
    list.push_back(a);
  }
  clock.AdvanceTime(0.5);
  core::SetTraceSink({});
  EXPECT_EQ(started, 3);
  // The armature whose listener threw is checked too: it reaches the same pose as the others.
  for (const auto& a : list) EXPECT_NEAR(a->GetBone("root")->global.x, 120, 1e-9);
  EXPECT_FALSE(lines.empty());
}

TEST(WorldClockTest, RemovalsAndAdditionsWhileAdvancingTakeEffectInOrder) {
  auto factory = skeleton_test::FixtureFactory();
  WorldClock clock;
  std::vector<std::shared_ptr<Armature>> list;
  for (int i = 0; i < 3; ++i) {
    list.push_back(factory->BuildArmature("Test/Body"));
    list.back()->GetAnimation().GotoAndPlay("walk");
    clock.Add(list.back());
  }
  auto late = factory->BuildArmature("Test/Body");
  late->GetAnimation().GotoAndPlay("walk");
  // The first one's start takes the second off the clock and puts a new one on.
  list[0]->AddEventListener(AnimationEvent::START, [&](core::Event&) {
    clock.Remove(list[1].get());
    clock.Add(late);
    // The removal shows at once, even inside the advance that is still running, and the size is
    // already three less one plus one.
    EXPECT_FALSE(clock.Contains(list[1].get()));
    EXPECT_EQ(clock.Size(), 3u);
  });
  clock.AdvanceTime(0.5);
  const double moved = 120;  // root x after half a second of walk
  EXPECT_NEAR(list[0]->GetBone("root")->global.x, moved, 1e-9);
  EXPECT_NEAR(list[1]->GetBone("root")->global.x, 100, 1e-9) << "removed before its turn";
  EXPECT_NEAR(list[2]->GetBone("root")->global.x, moved, 1e-9);
  EXPECT_NEAR(late->GetBone("root")->global.x, 100, 1e-9) << "added during the call: waits for the next";
  // The late armature gets its first advance here, so it leaves its starting x of 100.
  clock.AdvanceTime(0.25);
  EXPECT_GT(late->GetBone("root")->global.x, 100);
  EXPECT_EQ(clock.Size(), 3u);
  clock.Clear();
  EXPECT_EQ(clock.Size(), 0u);
  EXPECT_FALSE(clock.Contains(list[0].get()));
}

// Ten chained bones with an image each, a looping keyed animation and a frame event in it.
std::string ChainSkeleton() {
  std::string bones, slots, timelines;
  for (int i = 0; i < 10; ++i) {
    const std::string name = "b" + std::to_string(i);
    // The first bone has no parent and each later one hangs on the bone before it, so the global
    // pose of b9 depends on the whole chain.
    const std::string parent = i == 0 ? "" : R"(, "parent": "b)" + std::to_string(i - 1) + "\"";
    bones += (i ? "," : "") + std::string(R"({"name": ")") + name + "\"" + parent + R"(, "transform": {"x": 12}})";
    slots += (i ? "," : "") + std::string(R"({"name": ")") + name + R"(", "bone": ")" + name +
             R"(", "displays": [{"type": "image", "name": "red", "pivot": {"x": 8, "y": 8}}]})";
    timelines += (i ? "," : "") + std::string(R"({"bone": ")") + name +
                 R"(", "frames": [{"frame": 0, "tween": "easeInOut"}, {"frame": 6, "rotation": 20}, {"frame": 12}]})";
  }
  // Twelve frames at 24 a second make a loop of half a second, and the event at frame 3 falls
  // inside it once. The counts in the test below rest on this.
  return R"({"format": "hw-skeleton", "version": 1, "frameRate": 24, "armatures": [{"name": "Chain", "bones": [)" +
         bones + R"(], "slots": [)" + slots + R"(], "animations": [{"name": "wave", "duration": 12, "playTimes": 0, )" +
         R"("events": [{"frame": 3, "name": "tick"}], "bones": [)" + timelines + "]}]}]}";
}

TEST(WorldClockTest, ASteadyFrameOfManyArmaturesAllocatesNothing) {
  auto factory = std::make_shared<SkeletonFactory>();
  auto parsed = SkeletonData::Parse(ChainSkeleton());
  ASSERT_TRUE(parsed) << parsed.Error().message;
  factory->AddSkeletonData(parsed.Value());
  factory->AddTextureAtlas(skeleton_test::FixtureAtlas());
  struct Case {
    const char* name;
    int armatures;
    bool cached;
  };
  for (const Case c : {Case{"live", 500, false}, Case{"cached", 100, true}}) {
    SCOPED_TRACE(c.name);
    WorldClock clock;
    std::vector<std::shared_ptr<Armature>> list;
    int ticks = 0, loops = 0;
    std::string lastTick;
    for (int i = 0; i < c.armatures; ++i) {
      auto a = factory->BuildArmature("Chain");
      // The cache is turned on before the animation starts, so the cached case runs its warm-up
      // with it as well.
      if (c.cached) a->EnableAnimationCache(60);
      a->GetAnimation().GotoAndPlay("wave");
      a->AddEventListener(AnimationEvent::ANIMATION_FRAME_EVENT, [&](core::Event& e) {
        ++ticks;
        // Once the string holds "tick", assigning the same text reuses its storage, so this
        // listener adds nothing to the allocation count.
        lastTick = *e.Params<std::string>();
      });
      a->AddEventListener(AnimationEvent::LOOP_COMPLETE, [&](core::Event&) { ++loops; });
      // The last of the 500 live armatures starts 499 * 0.013 = 6.487 s in, so events and loop
      // ends fall on different frames for different armatures.
      a->AdvanceTime(i * 0.013);  // spread the phases
      clock.Add(a);
      list.push_back(a);
    }
    auto tip = list.back()->GetBone("b9");
    for (int frame = 0; frame < 60; ++frame) clock.AdvanceTime(1.0 / 60);  // every buffer at its size
    // The phase spreading and the warm-up have already sent events, so the counts start again from
    // zero here.
    ticks = loops = 0;
    const double before = tip->global.rotation;
    double between = before;
    std::size_t allocations = 0;
    {
      // The counter lives only around the measured frames, and its count is read before the
      // expectations below, which may allocate themselves.
      support::AllocationCounter counter;
      for (int frame = 0; frame < 60; ++frame) {  // two loops of the animation
        clock.AdvanceTime(1.0 / 60);
        // After 16 steps of 1/60 s the animation is about 0.27 s on, just over half a loop. At the
        // end of the two whole loops the pose would be back where it began and the comparison
        // would show no movement.
        if (frame == 15) between = tip->global.rotation;
      }
      allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    // Sixty frames of 1/60 s are one second, or two loops of 0.5 s: 1000 ticks for the 500 live
    // armatures and 200 for the 100 cached ones.
    EXPECT_EQ(ticks, 2 * c.armatures) << "each armature passes its frame event once a loop";
    EXPECT_EQ(loops, 2 * c.armatures);
    EXPECT_EQ(lastTick, "tick");
    EXPECT_NE(between, before) << "the bones move";
  }
}

}  // namespace
}  // namespace platform::skeleton
