// The scripted rate prompt records its texts and rules.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/services/fakes/FakeRatePrompt.h"

using namespace platform::services;
using fakes::Call;

TEST(FakeRatePrompt, RecordsCreateAndShowWithTheirTexts) {
  services_test::ServiceClock clock;
  fakes::FakeRatePrompt prompt(clock.queue);
  RatePromptTexts texts{"Rate", "Like it?", "Yes", "Later", "Never"};
  prompt.Create("123", texts, {0, 2, 0, 1});
  prompt.Show(texts);
  EXPECT_EQ(prompt.script.CallsOf("Create")[0].args[0], "123");
  // The recorded arguments are the id at 0, the five texts at 1 to 5 and the four rules from 6 on,
  // so index 7 is the second rule, 2. Show records only the texts.
  EXPECT_EQ(prompt.script.CallsOf("Create")[0].args[7], "2");
  EXPECT_EQ(prompt.script.CallsOf("Show")[0].args,
            (std::vector<std::string>{"Rate", "Like it?", "Yes", "Later", "Never"}));
}
