// The scripted rate prompt.
#include "platform/services/fakes/FakeRatePrompt.h"

namespace platform::services::fakes {

// Flattens the prompt's texts and rules into text arguments in a fixed order, which tests must
// match by position.
void FakeRatePrompt::Create(const std::string& appId, const RatePromptTexts& t, const RatePromptRules& r) {
  // The two day counts are doubles, so to_string gives six decimals: 3 days is recorded as
  // "3.000000" but 3 launches as "3".
  script.Record("Create", {appId, t.title, t.message, t.rateLabel, t.declineLabel, t.neverLabel,
                           std::to_string(r.daysUntilPrompt), std::to_string(r.launchesUntilPrompt),
                           std::to_string(r.eventsUntilPrompt), std::to_string(r.daysBeforeReminding)});
}

void FakeRatePrompt::SetAutoPrompt(bool value) { script.Record("SetAutoPrompt", {value ? "true" : "false"}); }

void FakeRatePrompt::Show(const RatePromptTexts& t) {
  script.Record("Show", {t.title, t.message, t.rateLabel, t.declineLabel, t.neverLabel});
}

}  // namespace platform::services::fakes
