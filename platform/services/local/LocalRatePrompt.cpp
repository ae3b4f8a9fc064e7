// The rate prompt's counts and rules, kept as one JSON document.
#include "platform/services/local/LocalRatePrompt.h"

#include "platform/core/Clock.h"
#include "platform/services/local/detail/JsonStore.h"
#include "platform/services/local/detail/LocalService.h"

namespace platform::services::local {

namespace {
constexpr double DAY_MS = 86400000.0;
// A field that is missing or not a number counts as 0, so counts start from nothing and an absent
// "remindAfter" holds nothing back.
double NumberOf(const nlohmann::json& doc, const char* field) {
  auto it = doc.find(field);
  return it != doc.end() && it->is_number() ? it->get<double>() : 0.0;
}
}  // namespace

LocalRatePrompt::LocalRatePrompt(ServiceStore& s, INativeDialogs& d, ILinkOpener& l, LocalRatePromptSettings g)
    : store(s), dialogs(d), links(l), settings(std::move(g)) {
  // The callback captures this, so the destructor has to remove the listener. The dialogs object
  // may report other dialogs closing too; only the id kept by Show is taken as an answer.
  listener = dialogs.AddEventListener(NativeDialogEvent::DIALOG_CLOSED, [this](core::Event& e) {
    const auto* answer = e.Params<DialogAnswer>();
    if (answer != nullptr && dialogId && answer->dialogId == *dialogId) OnAnswer(answer->index);
  });
}

LocalRatePrompt::~LocalRatePrompt() { dialogs.RemoveEventListener(listener); }

bool LocalRatePrompt::IsSupported() const { return LocalService::OnDevice(); }

void LocalRatePrompt::Create(const std::string& id, const RatePromptTexts& t, const RatePromptRules& r) {
  created = true;
  appId = id;
  texts = t;
  rules = r;
  auto doc = LoadJson(store, KEY, nlohmann::json::object());
  // Written once and then kept, so calling Create again on a later start does not restart the wait
  // of daysUntilPrompt.
  if (!doc.contains("first")) {
    doc["first"] = core::Clock::Current().DateMs();
    SaveJson(store, KEY, doc);
  }
}

void LocalRatePrompt::Bump(const char* field) {
  auto doc = LoadJson(store, KEY, nlohmann::json::object());
  doc[field] = NumberOf(doc, field) + 1;
  SaveJson(store, KEY, doc);
}

void LocalRatePrompt::OnLaunch() {
  Bump("launches");
  MaybeAutoPrompt();
}

void LocalRatePrompt::IncrementEventCount() {
  Bump("events");
  MaybeAutoPrompt();
}

// The rated check is made here and not in ConditionsMet, which can therefore be true for a version
// already rated.
void LocalRatePrompt::MaybeAutoPrompt() {
  if (autoPrompt && ConditionsMet() && !CurrentVersionRated()) Show(texts);
}

bool LocalRatePrompt::ConditionsMet() const {
  if (!created) return false;
  auto doc = LoadJson(store, KEY, nlohmann::json::object());
  if (doc.value("never", false)) return false;
  double now = core::Clock::Current().DateMs();
  // All four limits must hold, and reaching a limit exactly is enough. With daysUntilPrompt at 3,
  // the prompt waits until "first" + 259200000 ms.
  return now >= NumberOf(doc, "first") + rules.daysUntilPrompt * DAY_MS &&
         NumberOf(doc, "launches") >= rules.launchesUntilPrompt && NumberOf(doc, "events") >= rules.eventsUntilPrompt &&
         now >= NumberOf(doc, "remindAfter");
}

bool LocalRatePrompt::CurrentVersionRated() const {
  // The version itself is stored, so a release with another appVersion counts as unrated again.
  return TextField(LoadJson(store, KEY, nlohmann::json::object()), "rated") == settings.appVersion;
}

void LocalRatePrompt::Show(const RatePromptTexts& t) {
  if (dialogId) return;
  // The label order fixes the indexes OnAnswer reads: 0 rate, 1 later, 2 never.
  dialogId = dialogs.ShowAlert(t.title, t.message, {t.rateLabel, t.declineLabel, t.neverLabel});
}

void LocalRatePrompt::OnAnswer(int index) {
  // Cleared first, since Show does nothing while an id is held.
  dialogId.reset();
  auto doc = LoadJson(store, KEY, nlohmann::json::object());
  if (index == 0) {
    doc["rated"] = settings.appVersion;
    SaveJson(store, KEY, doc);
    GoToRatePage();
  } else if (index == 1) {
    doc["remindAfter"] = core::Clock::Current().DateMs() + rules.daysBeforeReminding * DAY_MS;
    SaveJson(store, KEY, doc);
  } else {
    doc["never"] = true;
    SaveJson(store, KEY, doc);
  }
}

void LocalRatePrompt::GoToRatePage() {
  if (created) links.Open(settings.ratePageUrl + appId);
}

}  // namespace platform::services::local
