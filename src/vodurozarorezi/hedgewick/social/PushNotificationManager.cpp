/*
 * Starts the platform's push service, keeps the device token it reports and passes taps on
 * notifications on as events. InitPushService needs an extension set before it, and
 * RegisterNotifications needs a started service, since it asks for permission to register only
 * once. Answers come back through the listeners added at the start: a token goes through OnToken
 * into the shared state, a tap payload through OnResumed to the dispatcher. Reset puts all of this
 * back to the beginning.
 */
#include "vodurozarorezi/hedgewick/social/PushNotificationManager.h"

#include <algorithm>

#include "platform/codec/Json.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/social/PushNotificationEvent.h"
#include "vodurozarorezi/utils/MobileVersion.h"

namespace vodurozarorezi::hedgewick::social {

using platform::core::Event;
using platform::core::Trace;
using platform::services::PushError;
using platform::services::PushEvent;

namespace {

struct State {
  std::shared_ptr<platform::services::IPushService> extension;
  bool userRegistered = false;
  std::string token;
  bool started = false;
  bool asked = false;
};

State& S() {
  static State state;
  return state;
}

// Only the address matters: it marks the listeners added here, so that they can be removed
// together without touching those of others.
const char LISTENER_TAG = 0;

void Complete() {
  Event complete(PushNotificationManager::COMPLETE);
  PushNotificationManager::dispatchEvent(complete);
}

void OnToken(const std::string* text) {
  // The length is tested on the raw text, before any cleaning work, and a missing text takes the
  // same path as an oversized one: both become empty and fail below.
  const std::string cleaned = text && text->size() <= PushNotificationManager::MAX_TOKEN_LENGTH
                                  ? PushNotificationManager::CleanToken(*text)
                                  : std::string();
  // Accepts the bytes 0x21 to 0x7E only. "<ab 12>" was cleaned to "ab12" and passes, while a tab
  // or a line break inside the token fails it.
  const bool printable =
      std::all_of(cleaned.begin(), cleaned.end(), [](unsigned char c) { return c > 0x20 && c < 0x7F; });
  if (cleaned.empty() || !printable) {
    // No usable token: the one kept so far stays.
    Trace("push: the platform reported a token that is no token; the registration failed");
  } else {
    S().token = cleaned;
    S().userRegistered = true;
  }
  // Sent on both paths, after the state is written, so a listener can read TokenId and
  // UserRegistered at once.
  Complete();
}

void OnResumed(const std::string* payload) {
  if (!payload || payload->size() > PushNotificationManager::MAX_PAYLOAD_LENGTH) {
    Trace("push: a notification payload too long to read is dropped");
    return;
  }
  // Parsing only decides whether the payload is let through; the event carries the raw text, and
  // its listener has to parse it again.
  auto parsed = platform::codec::Json::Parse(*payload, 16);
  if (!parsed || !parsed.Value().is_object()) {
    Trace("push: a notification payload that is no JSON object is dropped");
    return;
  }
  PushNotificationEvent resumed(PushNotificationEvent::RESUMED_FROM_NOTIFICATION, *payload);
  PushNotificationManager::dispatchEvent(resumed);
}

}  // namespace

std::string PushNotificationManager::CleanToken(std::string token) {
  // remove moves the kept characters forward and erase cuts the leftover tail, once for each of
  // the three characters.
  for (const char c : {'<', '>', ' '}) token.erase(std::remove(token.begin(), token.end(), c), token.end());
  return token;
}

void PushNotificationManager::InitPushService(const std::string& senderId) {
  auto& s = S();
  if (s.started) return;
  if (!s.extension || !s.extension->IsSupported() || !s.extension->NotificationsAvailable()) {
    // Dispatched inside this call, so listeners for COMPLETE must be added before it. The started
    // flag stays false, and a later call tries again.
    Complete();
    return;
  }
  s.extension->Start(senderId, false, false);
  s.extension->AddEventListener(
      PushEvent::TOKEN_REGISTERED, [](Event& e) { OnToken(e.Params<std::string>()); }, 0, &LISTENER_TAG);
  s.extension->AddEventListener(
      PushEvent::REGISTRATION_FAILED,
      [](Event& e) {
        const auto* error = e.Params<PushError>();
        Trace("push: the registration failed (" + std::to_string(error ? error->errorId : 0) + ": " +
              (error ? error->message : std::string()) + ")");
        Complete();
      },
      0, &LISTENER_TAG);
  // Off a mobile device no tap is listened for, while the token and failure listeners above are
  // still added.
  if (utils::MobileVersion::MobileDevice()) {
    s.extension->AddEventListener(
        PushEvent::RESUMED_FROM_NOTIFICATION, [](Event& e) { OnResumed(e.Params<std::string>()); }, 0, &LISTENER_TAG);
  }
  s.started = true;
}

void PushNotificationManager::RegisterNotifications() {
  auto& s = S();
  if (s.started && !s.asked) s.extension->RegisterForNotifications();
  // Asked before the facility started, it is never asked again in this run.
  s.asked = true;
}

std::string PushNotificationManager::TokenId() { return S().token; }
bool PushNotificationManager::UserRegistered() { return S().userRegistered; }

void PushNotificationManager::SetExtension(std::shared_ptr<platform::services::IPushService> extension) {
  // The old extension may live on elsewhere; without this removal it would go on calling the
  // handlers here.
  if (S().extension) S().extension->RemoveEventListenersOf(&LISTENER_TAG);
  S().extension = std::move(extension);
}

void PushNotificationManager::Reset() {
  if (S().extension) S().extension->RemoveEventListenersOf(&LISTENER_TAG);
  S() = State{};
  removeAllEventListeners();
}

}  // namespace vodurozarorezi::hedgewick::social
