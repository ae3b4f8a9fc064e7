/*
 * Keeps one game-service bridge and the sign-in state around it in a file-wide state, and passes
 * calls on to that bridge. SetExtensions comes first, then Init builds the bridge, listens to it
 * and starts the time limit. Bridge events return through OnBridgeEvent, which settles the
 * sign-in, runs a waiting operation on success and sends the event on to the game's listeners.
 * Before Init the queries give empty or false answers and the plain forwards do nothing.
 */
#include "vodurozarorezi/hedgewick/gameservices/GameServicesManager.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Timer.h"
#include "platform/core/TimerEvent.h"
#include "platform/runtime/Device.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServiceType.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServicesEvent.h"
#include "vodurozarorezi/hedgewick/gameservices/GooglePlayBridge.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/utils/MobileVersion.h"

namespace vodurozarorezi::hedgewick::gameservices {

using platform::core::Event;

namespace {

struct State {
  std::shared_ptr<platform::services::IGameService> service;
  std::shared_ptr<platform::services::INativeDialogs> dialogs;
  int serviceType = 0;
  std::shared_ptr<IGameServices> bridge;
  bool inSignIn = false;
  std::shared_ptr<platform::core::Timer> limit;
  std::function<void()> callback;
};

State& S() {
  static State state;
  return state;
}

// Only its address matters: it marks the listeners added here, so they can be removed together
// without touching others on the bridge.
const char LISTENER_TAG = 0;

const std::vector<std::string>& BridgeEvents() {
  static const std::vector<std::string> types = {
      GameServicesEvent::SIGN_IN_SUCCESS,    GameServicesEvent::SIGN_IN_FAIL, GameServicesEvent::SIGN_OUT,
      GameServicesEvent::ACHIEVEMENTS_READY, GameServicesEvent::RANK_LOADED,  GameServicesEvent::SAVEDATA_LOADED};
  return types;
}

void StopLimit() {
  if (S().limit) S().limit->Stop();
  S().limit = nullptr;
}

bool OnIOS() {
  std::string os = platform::runtime::Device::OSDescription();
  std::transform(os.begin(), os.end(), os.begin(), [](unsigned char c) { return std::tolower(c); });
  return os.find("iphone") != std::string::npos;
}

// A text without a resource shows its key instead of nothing.
std::string Text(const std::string& key) { return resources::Resources::GetValue(key).value_or(key); }

}  // namespace

void GameServicesManager::SetExtensions(std::shared_ptr<platform::services::IGameService> service,
                                        std::shared_ptr<platform::services::INativeDialogs> dialogs) {
  // Init hands these to the bridge it makes, so a later call does not rebuild a bridge that
  // already exists.
  S().service = std::move(service);
  S().dialogs = std::move(dialogs);
}

void GameServicesManager::Init() {
  auto& s = S();
  s.serviceType = GameServiceType::GOOGLE_GAMES;
  // On a repeated Init the old bridge may still be held elsewhere; without this its late events
  // would still reach the facade.
  if (s.bridge) s.bridge->RemoveEventListenersOf(&LISTENER_TAG);
  s.bridge = std::make_shared<GooglePlayBridge>(s.service, s.dialogs);
  for (const auto& type : BridgeEvents())
    s.bridge->AddEventListener(
        type, [](Event& e) { OnBridgeEvent(e); }, 0, &LISTENER_TAG);
  // The flag and the limit are set before the bridge starts, because an answer given during its
  // start must find them in place to clear them.
  s.inSignIn = true;
  StopLimit();
  s.limit = std::make_shared<platform::core::Timer>(SIGN_IN_LIMIT_MS, 1);
  s.limit->AddEventListener(platform::core::TimerEvent::TIMER, [](Event&) { OnLimit(); });
  s.limit->Start();
  // A bridge that cannot run answers during its start, which ends the limit at once.
  s.bridge->Init();
}

void GameServicesManager::OnBridgeEvent(Event& event) {
  auto& s = S();
  const bool answer = event.type == GameServicesEvent::SIGN_IN_SUCCESS ||
                      event.type == GameServicesEvent::SIGN_IN_FAIL || event.type == GameServicesEvent::SIGN_OUT;
  if (answer) {
    StopLimit();
    s.inSignIn = false;
    // Only a sign-in answer or a sign-out decides what becomes of the kept operation: other
    // events (the achievement list that follows a success, a rank) leave it waiting.
    auto callback = std::move(s.callback);
    // The kept operation is taken out of the state before it runs, so one that asks for another
    // sign-in can store a new callback without losing it.
    s.callback = nullptr;
    if (callback && event.type == GameServicesEvent::SIGN_IN_SUCCESS) callback();
  }
  // Listeners get a fresh event with the same type and params, sent after the state is settled, so
  // IsInSignIn is already false when they see an answer.
  GameServicesEvent copy(event.type, event.params);
  dispatchEvent(copy);
}

void GameServicesManager::OnLimit() {
  auto& s = S();
  s.limit = nullptr;
  // SignOut clears the flag but leaves the timer running, so the limit can expire with nothing to
  // report. The kept callback is untouched here, and a success arriving after the limit still runs
  // it.
  if (!s.inSignIn) return;
  s.inSignIn = false;
  GameServicesEvent failed(GameServicesEvent::SIGN_IN_FAIL);
  dispatchEvent(failed);
}

bool GameServicesManager::IsSigned() { return S().bridge && S().bridge->IsSigned(); }
std::string GameServicesManager::PlayerName() { return S().bridge ? S().bridge->PlayerName() : ""; }
std::string GameServicesManager::PlayerId() { return S().bridge ? S().bridge->PlayerId() : ""; }
bool GameServicesManager::IsSupported() { return S().bridge != nullptr; }
// The bridge stays owned by the state; the raw pointer must not be kept across Init or Reset, and
// is null before Init.
IGameServices* GameServicesManager::GameServices() { return S().bridge.get(); }
int GameServicesManager::ServiceType() { return S().serviceType; }
bool GameServicesManager::IsInSignIn() { return S().inSignIn; }

bool GameServicesManager::SignIn(std::function<void()> callback) {
  auto& s = S();
  if (OnIOS()) {
    if (s.dialogs && s.dialogs->IsSupported()) {
      s.dialogs->ShowAlert(Text("GameServicesPanel.GameCenter.Title"), Text("GameServicesPanel.GameCenter.Unavailable"),
                           {Text("Button.Close")});
    }
    return false;
  }
  // Stored before the bridge is asked, so an answer given during the call finds it. A call without
  // a callback leaves an earlier one waiting.
  if (callback) s.callback = std::move(callback);
  if (s.bridge) s.bridge->SignIn();
  if (utils::MobileVersion::MobileDevice()) return true;
  // Off a phone a callback still waiting is dropped, so it cannot run on some later sign-in.
  s.callback = nullptr;
  return false;
}

void GameServicesManager::SignOut() {
  S().inSignIn = false;
  if (S().bridge) S().bridge->SignOut();
}

void GameServicesManager::GetPlayerRankForLeaderboard(const std::string& id) {
  if (S().bridge) S().bridge->GetPlayerRankForLeaderboard(id);
}

void GameServicesManager::SubmitScore(const std::string& id, std::int32_t score) {
  if (!id.empty() && S().bridge) S().bridge->SubmitScore(id, score);
}

void GameServicesManager::ReportAchievement(const std::string& id) {
  if (!id.empty() && S().bridge) S().bridge->ReportAchievement(id, 100);
}

bool GameServicesManager::IsAchievementEnabled(const std::string& id) {
  return !id.empty() && S().bridge && S().bridge->IsAchievementEnabled(id);
}

void GameServicesManager::ShowLeaderboard(const std::string& id) {
  if (!IsSigned()) {
    // The id is captured by value because the caller's string may be gone when the sign-in
    // succeeds. The retry goes through the same check again.
    SignIn([id] { ShowLeaderboard(id); });
    return;
  }
  // IsSigned is true only with a bridge, so no separate null test is needed here or in the other
  // methods that check it.
  S().bridge->ShowLeaderboard(id);
}

void GameServicesManager::ShowAchievements() {
  if (!IsSigned()) {
    SignIn([] { ShowAchievements(); });
    return;
  }
  S().bridge->ShowAchievements();
}

void GameServicesManager::LoadAchievements() {
  if (S().bridge) S().bridge->LoadAchievements();
}

void GameServicesManager::SetSave(const std::string& key, const std::vector<std::uint8_t>& data) {
  if (IsSigned()) S().bridge->SetSave(key, data);
}

void GameServicesManager::GetSave(const std::string& key) {
  if (IsSigned()) S().bridge->GetSave(key);
}

std::vector<std::uint8_t> GameServicesManager::GetSaveData() {
  return IsSigned() ? S().bridge->GetSaveData() : std::vector<std::uint8_t>{};
}

void GameServicesManager::Reset() {
  StopLimit();
  if (S().bridge) S().bridge->RemoveEventListenersOf(&LISTENER_TAG);
  // This also drops the extensions and the service type, so SetExtensions must be called again
  // before the next Init. The listeners go first, while the bridge can still be reached.
  S() = State{};
  removeAllEventListeners();
}

}  // namespace vodurozarorezi::hedgewick::gameservices
