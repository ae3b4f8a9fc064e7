// The fakes' script: calls recorded, answers in order, then the default; delays and silence.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/services/fakes/Script.h"

using platform::services::fakes::Answer;
using platform::services::fakes::Call;
using platform::services::fakes::Script;

namespace {
// Exercises the answer script that the service fakes rely on. Outcome acts as a fake would: it
// takes the next answer for an operation, hands it to Deliver with a success and a failure
// callback, and notes which one ran as "ok:" or "fail:" plus the text. Deliver goes through the
// queue, so nothing is noted until the clock is stepped.
struct Outcome {
  std::vector<std::string> seen;
  void Run(Script& script, const std::string& op) {
    script.Deliver(
        script.Next(op), [this](const std::any& d) { seen.push_back("ok:" + Text(d)); },
        [this](const std::any& d) { seen.push_back("fail:" + Text(d)); });
  }
  static std::string Text(const std::any& d) {
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing.
    const auto* s = std::any_cast<std::string>(&d);
    return s ? *s : "";
  }
};
}  // namespace

TEST(Script, AnswersQueuedInOrderThenTheDefault) {
  services_test::ServiceClock clock;
  Script script(clock.queue);
  script.Then("Op", Answer::Failure(std::string("a")));
  script.Then("Op", Answer::Success(std::string("b")));
  script.SetDefault("Op", Answer::Success(std::string("default")));
  Outcome out;
  // Three runs meet two queued answers, so the third falls back to the default.
  for (int i = 0; i < 3; ++i) out.Run(script, "Op");
  clock.Step(0);
  EXPECT_EQ(out.seen, (std::vector<std::string>{"fail:a", "ok:b", "ok:default"}));
}

TEST(Script, DelayAndSilence) {
  services_test::ServiceClock clock;
  Script script(clock.queue);
  script.Then("Op", Answer::Success(std::string("late"), 500));
  script.Then("Op", Answer::Silence());
  Outcome out;
  out.Run(script, "Op");
  out.Run(script, "Op");
  // At 499 ms the answer is still pending; one more millisecond makes exactly 500, which already
  // counts as due.
  clock.Step(499);
  EXPECT_TRUE(out.seen.empty());
  clock.Step(1);
  EXPECT_EQ(out.seen, (std::vector<std::string>{"ok:late"}));
  clock.Step(10000);
  // The silent answer calls neither callback however long the wait, so the count stays at 1.
  EXPECT_EQ(out.seen.size(), 1u);
}

TEST(Script, RecordsCallsWithArguments) {
  services_test::ServiceClock clock;
  Script script(clock.queue);
  script.Record("A", {"1"});
  script.Record("B");
  script.Record("A", {"2"});
  EXPECT_EQ(script.CountOf("A"), 2u);
  EXPECT_EQ(script.CallsOf("A").back(), (Call{"A", {"2"}}));
  EXPECT_EQ(script.Calls().size(), 3u);
}

TEST(Script, AnswersDieWithTheScript) {
  services_test::ServiceClock clock;
  Outcome out;
  {
    // The queue outlives the script here. An answer still pending when the script is destroyed
    // must be dropped, not delivered to its callbacks.
    Script script(clock.queue);
    out.Run(script, "Op");
  }
  clock.Step(0);
  EXPECT_TRUE(out.seen.empty());
}
