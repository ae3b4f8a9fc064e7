/*
 * Checks that one Init of the game-service sign-in gives exactly one outcome, and not before it is
 * due. Each case scripts the fake service's answer to Start, then runs 8 s of frames while polling
 * the answer queue.
 */
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "platform/runtime/Device.h"
#include "platform/services/AnswerQueue.h"
#include "support/services/FakeGameService.h"
#include "vodurozarorezi/hedgewick/app/GameServicesSignIn.h"

namespace {

namespace app = vodurozarorezi::hedgewick::app;
using platform::services::fakes::Answer;

TEST(GameServicesSignInTest, OneOutcomePerInit) {
  struct Case {
    const char* name;
    platform::runtime::DeviceProfile profile;
    Answer answer;
    double atMs;  // when the outcome is due, after Init
    std::string outcome;
  };
  // A success is reported a second after its answer (200 + 1,000 = 1,200 ms) and a failure with
  // its answer at 300 ms, while silence ends as a failure after 5,000 ms.
  for (const auto& c : std::vector<Case>{
           {"off a device", platform::runtime::DeviceProfile::Desktop, Answer::Success(), 0, "sign_in_fail"},
           {"success", platform::runtime::DeviceProfile::Android, Answer::Success({}, 200), 1200, "sign_in_sucess"},
           {"failure", platform::runtime::DeviceProfile::Android, Answer::Failure({}, 300), 300, "sign_in_fail"},
           {"silence", platform::runtime::DeviceProfile::Android, Answer::Silence(), 5000, "sign_in_fail"},
       }) {
    SCOPED_TRACE(c.name);
    harness::Harness h;
    platform::runtime::Device::SetProfile(c.profile);
    platform::services::AnswerQueue queue;
    auto service = std::make_shared<platform::services::fakes::FakeGameService>(queue);
    service->script.Then("Start", c.answer);
    app::GameServicesSignIn signIn(service);
    std::vector<std::string> outcomes;
    // Both listeners are in place before Init, because off a device the outcome is due at once.
    for (const auto& type : {app::GameServicesSignIn::SIGN_IN_SUCESS, app::GameServicesSignIn::SIGN_IN_FAIL}) {
      signIn.AddEventListener(type, [&](platform::core::Event& e) { outcomes.push_back(e.type); });
    }
    signIn.Init();
    for (double t = 0; t < 8000; t += 50) {
      // For a due time of 300 the last check is at t = 250; the frame that follows may deliver the
      // outcome.
      if (t + 50 <= c.atMs) {
        EXPECT_TRUE(outcomes.empty()) << t;
      }
      h.Step(1, 50);
      queue.Poll();
    }
    EXPECT_EQ(outcomes, std::vector<std::string>{c.outcome});
    platform::runtime::Device::ResetToDefaults();
  }
}

}  // namespace
