/*
 * Forwards game-service calls to the platform service and turns that service's events into
 * GameServicesEvent types dispatched from this object. Init and SignIn both attach the listeners,
 * so service events are passed on only after one of them has run with a supported service. A
 * sign-in success requests the achievement list and starts a one-shot timer, whose tick sends
 * SIGN_IN_SUCCESS; a failure waits for a native alert to close where dialogs are supported. Other
 * requests test for a usable service or a signed-in player and are dropped without an event when
 * the test fails.
 */
#include "vodurozarorezi/hedgewick/gameservices/GooglePlayBridge.h"

#include <algorithm>

#include "platform/core/TimerEvent.h"
#include "platform/net/Reachability.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServicesEvent.h"

namespace vodurozarorezi::hedgewick::gameservices {

using platform::core::Event;
using platform::services::AchievementList;
using platform::services::AchievementState;
using platform::services::DialogAnswer;
using platform::services::GameServiceEvent;
using platform::services::NativeDialogEvent;

GooglePlayBridge::GooglePlayBridge(std::shared_ptr<platform::services::IGameService> s,
                                   std::shared_ptr<platform::services::INativeDialogs> d)
    : service(std::move(s)), dialogs(std::move(d)) {}

// The service and the dialogs are shared and can outlive this object, while their listeners
// capture this, so they are removed here by owner. Either pointer may be null.
GooglePlayBridge::~GooglePlayBridge() {
  life.End();
  if (successDelay) successDelay->Stop();
  if (service) service->RemoveEventListenersOf(this);
  if (dialogs) dialogs->RemoveEventListenersOf(this);
}

void GooglePlayBridge::Send(const std::string& type, std::any params) {
  GameServicesEvent event(type, std::move(params));
  DispatchEvent(event);
}

// Supported() tests the pointer first, so a true result also tells callers that service is not
// null.
bool GooglePlayBridge::IsSigned() const { return Supported() && service->IsSigned(); }
std::string GooglePlayBridge::PlayerName() const { return IsSigned() ? service->PlayerName() : ""; }
std::string GooglePlayBridge::PlayerId() const { return IsSigned() ? service->PlayerId() : ""; }

// Callers check Supported() first, as service is used here without a null test. The flag keeps the
// second of Init and SignIn from registering everything again.
void GooglePlayBridge::Subscribe() {
  if (subscribed) return;
  subscribed = true;
  service->AddEventListener(
      GameServiceEvent::SIGN_IN_SUCCEEDED, [this](Event&) { OnSignedIn(); }, 0, this);
  service->AddEventListener(
      GameServiceEvent::SIGN_OUT_SUCCEEDED, [this](Event&) { Send(GameServicesEvent::SIGN_OUT); }, 0, this);
  service->AddEventListener(
      GameServiceEvent::SIGN_IN_FAILED, [this](Event&) { OnSignInFailed(); }, 0, this);
  service->AddEventListener(
      GameServiceEvent::SAVEDATA_LOADED, [this](Event&) { Send(GameServicesEvent::SAVEDATA_LOADED); }, 0, this);
  // Passes the service's params on unchanged, whereas the sign-out and save events go out without
  // any.
  service->AddEventListener(
      GameServiceEvent::RANK_LOADED, [this](Event& e) { Send(GameServicesEvent::RANK_LOADED, e.params); }, 0, this);
  service->AddEventListener(
      GameServiceEvent::ACHIEVEMENTS_LOADED,
      [this](Event& e) {
        const auto* list = e.Params<AchievementList>();
        // A null list empties the cache but still counts as arrived, after which
        // IsAchievementEnabled is false for every id. Both fields are set before Send so that
        // listeners already see the new state.
        achievements = list ? list->entries : std::vector<platform::services::AchievementEntry>{};
        achievementsArrived = true;
        Send(GameServicesEvent::ACHIEVEMENTS_READY);
      },
      0, this);
}

void GooglePlayBridge::Init() {
  if (!Supported()) {
    Send(GameServicesEvent::SIGN_IN_FAIL);
    return;
  }
  // Listeners go on before Start, so an event raised during that call is not missed.
  Subscribe();
  service->Start();
  // No Reachability instance counts as online. The offline failure skips the alert.
  const auto* reachability = platform::net::Reachability::getInstance();
  if (reachability != nullptr && !reachability->Online()) Send(GameServicesEvent::SIGN_IN_FAIL);
}

void GooglePlayBridge::OnSignedIn() {
  service->LoadAchievements();
  // A repeated success replaces the running timer: two successes 400 ms apart give one event, 1400
  // ms after the first.
  if (successDelay) successDelay->Stop();
  successDelay = std::make_shared<platform::core::Timer>(SIGN_IN_SUCCESS_DELAY_MS, 1);
  successDelay->AddEventListener(platform::core::TimerEvent::TIMER,
                                 life.Guard([this](Event&) { Send(GameServicesEvent::SIGN_IN_SUCCESS); }));
  successDelay->Start();
}

void GooglePlayBridge::OnSignInFailed() {
  if (!dialogs || !dialogs->IsSupported()) {
    Send(GameServicesEvent::SIGN_IN_FAIL);
    return;
  }
  const int dialog = dialogs->ShowAlert(FAILURE_TITLE, FAILURE_MESSAGE, {"OK"});
  // Each alert has its own listener key, so dialog 3 uses sign_in_failure_3 and closing it leaves
  // the listeners of other alerts in place.
  const std::string key = "sign_in_failure_" + std::to_string(dialog);
  dialogs->AddEventListener(
      NativeDialogEvent::DIALOG_CLOSED,
      [this, dialog, key](Event& e) {
        const auto* answer = e.Params<DialogAnswer>();
        // Closing any dialog raises this event, so other ids are skipped. Which button was pressed
        // is not looked at.
        if (answer == nullptr || answer->dialogId != dialog) return;
        dialogs->RemoveEventListener(NativeDialogEvent::DIALOG_CLOSED, this, key);
        Send(GameServicesEvent::SIGN_IN_FAIL);
      },
      0, this, key);
}

void GooglePlayBridge::SignIn() {
  if (!Supported()) return;
  Subscribe();
  service->SignIn();
}

void GooglePlayBridge::SignOut() {
  if (IsSigned()) service->SignOut();
}

void GooglePlayBridge::GetPlayerRankForLeaderboard(const std::string& id) {
  if (IsSigned()) service->RequestPlayerRank(id, RANK_TIME_SPAN_ALL_TIME, RANK_COLLECTION_PUBLIC);
}

void GooglePlayBridge::SubmitScore(const std::string& id, std::int32_t score) {
  if (IsSigned()) service->SubmitScore(id, score);
}

void GooglePlayBridge::ReportAchievement(const std::string& id, double completion) {
  if (IsSigned()) service->ReportAchievement(id, completion);
}

bool GooglePlayBridge::IsAchievementEnabled(const std::string& id) const {
  // Until a first list arrives every id counts as enabled, even when signed out. Later an id must
  // be listed and not yet UNLOCKED, so an unknown id gives false.
  if (!achievementsArrived) return true;
  if (!IsSigned()) return false;
  return std::any_of(achievements.begin(), achievements.end(),
                     [&](const auto& entry) { return entry.id == id && entry.state != AchievementState::UNLOCKED; });
}

void GooglePlayBridge::ShowLeaderboard(const std::string& id) {
  if (IsSigned()) service->ShowLeaderboard(id);
}

void GooglePlayBridge::ShowAchievements() {
  if (IsSigned()) service->ShowAchievements();
}

void GooglePlayBridge::LoadAchievements() {
  // Needs only a supported service, not a signed-in player; the save calls below do the same.
  if (Supported()) service->LoadAchievements();
}

void GooglePlayBridge::GetSave(const std::string& key) {
  if (Supported()) service->GetSave(key);
}

std::vector<std::uint8_t> GooglePlayBridge::GetSaveData() const {
  return Supported() ? service->GetSaveData() : std::vector<std::uint8_t>{};
}

void GooglePlayBridge::SetSave(const std::string& key, const std::vector<std::uint8_t>& data) {
  if (Supported()) service->SetSave(key, data);
}

}  // namespace vodurozarorezi::hedgewick::gameservices
