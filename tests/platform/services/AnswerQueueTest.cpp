// Answers run between frames, in due order, and never for a sender that is gone.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "harness/Harness.h"
#include "platform/services/AnswerQueue.h"

using platform::services::AnswerQueue;

// The delays are posted as 200, 0, 0, 100. The two zeros keep their posting order, while the
// others are sorted by due time.
TEST(AnswerQueue, RunsDueAnswersEarliestFirstThenInPostingOrder) {
  services_test::ServiceClock clock;
  platform::core::Lifetime sender;
  std::vector<std::string> ran;
  clock.queue.Post(sender.GetWatch(), 200, [&] { ran.push_back("late"); });
  clock.queue.Post(sender.GetWatch(), 0, [&] { ran.push_back("first"); });
  clock.queue.Post(sender.GetWatch(), 0, [&] { ran.push_back("second"); });
  clock.queue.Post(sender.GetWatch(), 100, [&] { ran.push_back("middle"); });
  clock.Step(99);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  // The clock now stands at 299 ms, so both remaining answers are due in the same poll. The one
  // due at 100 still runs before the one due at 200, though it was posted last.
  clock.Step(200);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "middle", "late"}));
  EXPECT_EQ(clock.queue.PendingCount(), 0u);
}

TEST(AnswerQueue, DropsAnswersOfASenderThatIsGone) {
  services_test::ServiceClock clock;
  platform::core::Lifetime sender;
  bool ran = false;
  clock.queue.Post(sender.GetWatch(), 0, [&] { ran = true; });
  // The sender ends after posting and before the poll. The answer is then dropped from the queue,
  // not just skipped, so the pending count falls to zero.
  sender.End();
  clock.Step(0);
  EXPECT_FALSE(ran);
  EXPECT_EQ(clock.queue.PendingCount(), 0u);
}

// The answer posts itself again with no delay. If a poll also took answers added while it runs,
// the first step would never return.
TEST(AnswerQueue, AnswerPostedWhilePollingWaitsForTheNextPoll) {
  services_test::ServiceClock clock;
  platform::core::Lifetime sender;
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    clock.queue.Post(sender.GetWatch(), 0, again);
  };
  clock.queue.Post(sender.GetWatch(), 0, again);
  clock.Step(0);
  EXPECT_EQ(runs, 1);
  clock.Step(0);
  EXPECT_EQ(runs, 2);
}

TEST(AnswerQueue, NegativeDelayCountsAsNone) {
  services_test::ServiceClock clock;
  platform::core::Lifetime sender;
  bool ran = false;
  // A delay of -50 is due at the current time, so a step of 0 ms is enough to run it.
  clock.queue.Post(sender.GetWatch(), -50, [&] { ran = true; });
  clock.Step(0);
  EXPECT_TRUE(ran);
}

TEST(AnswerQueue, AttachedQueuePollsInTheAppsFrames) {
  harness::Harness h;
  if (!h.Ready()) GTEST_SKIP() << "no application";
  AnswerQueue queue;
  // From here the app's frames poll the queue: the answer due at 100 ms stays pending after the
  // first 50 ms frame and runs in the second. After Detach a new answer with no delay stays unrun
  // although a frame passes.
  queue.AttachTo(h.App());
  platform::core::Lifetime sender;
  int runs = 0;
  queue.Post(sender.GetWatch(), 100, [&] { ++runs; });
  h.Step(1, 50);
  EXPECT_EQ(runs, 0);
  h.Step(1, 50);
  EXPECT_EQ(runs, 1);
  queue.Detach();
  queue.Post(sender.GetWatch(), 0, [&] { ++runs; });
  h.Step(1, 16);
  EXPECT_EQ(runs, 1);
}
