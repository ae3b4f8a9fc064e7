// The world clock: idempotent adding, removal, time scale, and one failing armature not
// stopping the others.
#include <gtest/gtest.h>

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
  clock.Add(on);
  EXPECT_EQ(clock.Size(), 1u);
  EXPECT_TRUE(clock.Contains(on.get()));
  EXPECT_FALSE(clock.Contains(off.get()));
  clock.timeScale = 0.5;
  clock.AdvanceTime(0.5);
  EXPECT_NEAR(on->GetBone("b")->global.x, 25, 1e-9);
  EXPECT_NEAR(off->GetBone("b")->global.x, 0, 1e-9);
  clock.Remove(on.get());
  clock.AdvanceTime(0.5);
  EXPECT_NEAR(on->GetBone("b")->global.x, 25, 1e-9);
  clock.Add(on);
  on->Dispose();
  clock.AdvanceTime(0.1);
  EXPECT_FALSE(clock.Contains(on.get()));
}

TEST(WorldClockTest, AFailingListenerDoesNotStopTheOthers) {
  std::vector<std::string> lines;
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
      if (i == 0) throw std::runtime_error("boom");
    });
    clock.Add(a);
    list.push_back(a);
  }
  clock.AdvanceTime(0.5);
  core::SetTraceSink({});
  EXPECT_EQ(started, 3);
  for (const auto& a : list) EXPECT_NEAR(a->GetBone("root")->global.x, 120, 1e-9);
  EXPECT_FALSE(lines.empty());
}

}  // namespace
}  // namespace platform::skeleton
