// The juggler runs in the Tweens phase of the frame loop on the shared (manual) clock.
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "platform/app/JugglerHookup.h"

namespace platform::tween {
namespace {

TEST(JugglerHookupTest, FramesAdvanceTheJugglerByTheClocksTime) {
  harness::Harness h;
  ASSERT_TRUE(h.Ready());
  h.Step(1, 0);
  {
    app::JugglerHookup hookup(h.App());
    EXPECT_EQ(Juggler::getInstance(), &hookup.GetJuggler());
    int calls = 0;
    hookup.GetJuggler().DelayCall([&] { ++calls; }, 0.1);
    h.Step(5, 16);
    EXPECT_EQ(calls, 0);
    h.Step(2, 16);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(hookup.GetJuggler().ElapsedTime(), 0.112, 1e-9);
  }
  EXPECT_EQ(Juggler::getInstance(), nullptr);
  h.Step(1, 16);
}

}  // namespace
}  // namespace platform::tween
