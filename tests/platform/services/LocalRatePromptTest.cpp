// The local rate prompt: counts toward its rules, the three-button dialog and what each answer
// leaves behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/services/local/LocalRatePrompt.h"
#include "support/services/FakeNativeDialogs.h"
#include "support/services/MemoryServiceStore.h"
#include "support/services/MockLinkOpener.h"

using namespace platform::services;
using fakes::Answer;
using local::LocalRatePrompt;

namespace {
// The prompt runs on a scripted dialog service and a mocked link opener, so tests choose which
// button is pressed and see whether the store page would open. NiceMock keeps calls to Open quiet
// in tests that set no expectation on it.
struct LocalRate : ::testing::Test {
  services_test::ServiceClock clock;
  MemoryServiceStore store;
  fakes::FakeNativeDialogs dialogs{clock.queue};
  ::testing::NiceMock<fakes::MockLinkOpener> links;
  RatePromptTexts texts{"Rate us", "Enjoying it?", "Rate", "Later", "Never"};
  std::unique_ptr<LocalRatePrompt> prompt;
  void SetUp() override { Restart(); }
  // Launch counts and answers live in the store and survive this, but Create and the automatic
  // switch have to be repeated for each new prompt.
  void Restart() {
    prompt = std::make_unique<LocalRatePrompt>(store, dialogs, links,
                                               local::LocalRatePromptSettings{"1.2", "https://store.local/app/"});
    // The 2 is the number of launches needed before the prompt is due.
    prompt->Create("98765", texts, {0, 2, 0, 1});
    // Off by default here, so that tests can read ConditionsMet without OnLaunch opening a dialog.
    prompt->SetAutoPrompt(false);
  }
};
}  // namespace

TEST_F(LocalRate, DueAfterTheLaunchesItAsksFor) {
  EXPECT_FALSE(prompt->ConditionsMet());
  prompt->OnLaunch();
  EXPECT_FALSE(prompt->ConditionsMet());
  // One launch from the run before and one from this run make the two that are needed.
  Restart();  // counts are kept between runs
  prompt->OnLaunch();
  EXPECT_TRUE(prompt->ConditionsMet());
  EXPECT_EQ(dialogs.script.CountOf("ShowAlert"), 0u);  // automatic prompting is off
}

TEST_F(LocalRate, EachAnswerOfTheDialog) {
  prompt->OnLaunch();
  prompt->OnLaunch();
  struct Case {
    int button;
    bool rated;
    bool dueAfterADay;
    std::size_t links;
  };
  // Later first (it only postpones), then rate.
  EXPECT_CALL(links, Open).Times(0);
  // The scripted value is the index of the pressed button; 1 is "Later".
  dialogs.script.Then("ShowAlert", Answer::Success(1));
  prompt->Show(texts);
  clock.Step(0);
  // The buttons follow the title and message in the order rate, later, never, which fixes their
  // indexes as 0, 1 and 2.
  EXPECT_EQ(dialogs.script.CallsOf("ShowAlert")[0].args,
            (std::vector<std::string>{"Rate us", "Enjoying it?", "Rate", "Later", "Never"}));
  EXPECT_FALSE(prompt->ConditionsMet());
  // 86400000 ms is one day. "Later" holds the prompt back that long, and then it is due again
  // without further launches.
  clock.Clock().Advance(86400000);
  EXPECT_TRUE(prompt->ConditionsMet());
  ::testing::Mock::VerifyAndClearExpectations(&links);
  // The link is the store address from the settings with the id given to Create appended.
  EXPECT_CALL(links, Open("https://store.local/app/98765")).Times(1);
  dialogs.script.Then("ShowAlert", Answer::Success(0));
  prompt->Show(texts);
  clock.Step(0);
  EXPECT_TRUE(prompt->CurrentVersionRated());
}

TEST_F(LocalRate, NeverStopsThePromptForGood) {
  EXPECT_CALL(links, Open).Times(0);
  prompt->OnLaunch();
  prompt->OnLaunch();
  dialogs.script.Then("ShowAlert", Answer::Success(2));
  prompt->Show(texts);
  clock.Step(0);
  // Neither a year, a new run nor another launch brings the prompt back after "Never". The version
  // is not marked as rated either, so the refusal is recorded separately.
  clock.Clock().Advance(86400000.0 * 365);
  Restart();
  prompt->OnLaunch();
  EXPECT_FALSE(prompt->ConditionsMet());
  EXPECT_FALSE(prompt->CurrentVersionRated());
}

TEST_F(LocalRate, AnswersOfOtherDialogsAreNotTakenForThePrompts) {
  prompt->OnLaunch();
  prompt->OnLaunch();
  // Answers are used in call order: this one, index 0 after 100 ms, goes to the other dialog, and
  // the silence goes to the prompt. Index 0 is also the prompt's rate button, so a prompt that
  // didn't compare dialog ids would count itself as rated.
  dialogs.script.Then("ShowAlert", Answer::Success(0, 100));  // another dialog, pressed first
  dialogs.script.Then("ShowAlert", Answer::Silence());
  dialogs.ShowAlert("Other", "", {"OK"});
  prompt->Show(texts);
  clock.Step(100);
  EXPECT_TRUE(prompt->IsShowing());
  EXPECT_FALSE(prompt->CurrentVersionRated());
}

TEST_F(LocalRate, AutomaticPromptShowsWhenDue) {
  // Restart switched this off. With it on, OnLaunch itself opens the dialog once the second launch
  // is counted.
  prompt->SetAutoPrompt(true);
  prompt->OnLaunch();
  EXPECT_EQ(dialogs.script.CountOf("ShowAlert"), 0u);
  prompt->OnLaunch();
  EXPECT_EQ(dialogs.script.CountOf("ShowAlert"), 1u);
  // This count checks the rules again while they are still met, so only the open dialog prevents a
  // second one.
  prompt->IncrementEventCount();  // already showing: not twice
  EXPECT_EQ(dialogs.script.CountOf("ShowAlert"), 1u);
}
