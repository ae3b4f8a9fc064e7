/*
 * Checks that MemoryTracker reports tracked objects that are still alive, without keeping them
 * alive itself, and that its delayed report comes only with a stage set and debug tracing on. The
 * harness steps frames by hand, so the tests can look at the gathered traces before and after the
 * wait.
 */
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "platform/core/Trace.h"
#include "platform/display/Sprite.h"
#include "vodurozarorezi/analytics/MemoryTracker.h"

namespace vodurozarorezi::analytics {
namespace {

class MemoryTrackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::core::SetTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    platform::core::SetDebugTrace(true);
  }
  void TearDown() override {
    platform::core::SetTraceSink({});
    platform::core::SetDebugTrace(false);
    // The stage is static too; clearing it keeps the test without a stage independent of test
    // order.
    MemoryTracker::SetStage({});
  }
  std::vector<std::string> traces;
};

TEST_F(MemoryTrackerTest, WithoutAStageTheCheckOnlySaysSo) {
  MemoryTracker::gcAndCheck();
  EXPECT_EQ(traces,
            (std::vector<std::string>{"Please set the Stage reference in MemoryTracker.stage before calling this"}));
}

TEST_F(MemoryTrackerTest, ReportsWhatIsStillAliveAfterAFrameAndFortyMilliseconds) {
  harness::Harness h;
  ASSERT_TRUE(h.Ready());
  auto stage = std::make_shared<platform::display::Stage>(700, 400);
  MemoryTracker::SetStage(stage);
  auto kept = std::make_shared<platform::display::Sprite>();
  auto released = std::make_shared<platform::display::Sprite>();
  MemoryTracker::track(kept, "stage");
  MemoryTracker::track(kept, "MainPlayer");  // the later label wins
  MemoryTracker::track(released, "stageSpawner");
  released.reset();
  // Two objects were tracked, one of them twice: the released one no longer counts and the
  // repeated one counts once.
  EXPECT_EQ(MemoryTracker::TrackedCount(), 1u);
  MemoryTracker::gcAndCheck();
  EXPECT_TRUE(traces.empty()) << "nothing before the next frame";
  h.Step(1, 16);
  EXPECT_TRUE(traces.empty()) << "nor before the wait";
  // Three steps of 16 ms make 48 ms, past the wait of 40; two would reach only 32.
  h.Step(3, 16);
  ASSERT_EQ(traces.size(), 4u);
  EXPECT_EQ(traces[0], "analytics: " + std::string(49, '-'));
  EXPECT_EQ(traces[1], "analytics: Remaining references in the MemoryTracker:");
  EXPECT_EQ(traces[2].rfind("analytics:   Found reference to ", 0), 0u);
  EXPECT_NE(traces[2].find(", label:'MainPlayer'"), std::string::npos);
  EXPECT_EQ(traces[3], "analytics: " + std::string(49, '-'));
  // The report is the debug trace's: a normal run prints none of it.
  traces.clear();
  platform::core::SetDebugTrace(false);
  MemoryTracker::gcAndCheck();
  // Four steps, as many as brought the report above, so the silence comes from the switched-off
  // debug trace and not from a short wait.
  h.Step(4, 16);
  EXPECT_TRUE(traces.empty());
  kept.reset();
  EXPECT_EQ(MemoryTracker::Report().size(), 3u) << "only the dash lines and the heading when nothing is alive";
}

}  // namespace
}  // namespace vodurozarorezi::analytics
