/*
 * Translates push service events into the profile's events and guards the two start-up steps.
 * InitPushService must start the service before RegisterNotifications has any effect; the outcome
 * then arrives through the listeners set in the constructor.
 */
#include "vodurozarorezi/hedgewick/app/local/LocalPushManager.h"

#include <algorithm>

#include "platform/core/Trace.h"

namespace vodurozarorezi::hedgewick::app::local {

using platform::services::PushError;
using platform::services::PushEvent;

LocalPushManager::LocalPushManager(platform::services::IPushService& service) : push(service) {
  push.AddEventListener(
      PushEvent::TOKEN_REGISTERED,
      [this](platform::core::Event& e) {
        // The token is stored before the event goes out, so a listener can read it through
        // TokenId.
        if (const auto* text = e.Params<std::string>()) token = CleanToken(*text);
        DispatchEventWith(COMPLETE);
      },
      0, this);
  push.AddEventListener(
      PushEvent::REGISTRATION_FAILED,
      [this](platform::core::Event& e) {
        const auto* error = e.Params<PushError>();
        platform::core::Trace("push: the registration failed (" + std::to_string(error ? error->errorId : 0) + ": " +
                              (error ? error->message : std::string()) + ")");
        // Failure sends the same event as success, so waiting code goes on; the token is left as
        // it was.
        DispatchEventWith(COMPLETE);
      },
      0, this);
  push.AddEventListener(
      PushEvent::RESUMED_FROM_NOTIFICATION,
      [this](platform::core::Event& e) {
        if (const auto* payload = e.Params<std::string>())
          DispatchEventWith(RESUMED_FROM_NOTIFICATION, false, *payload);
      },
      0, this);
}

LocalPushManager::~LocalPushManager() { push.RemoveEventListenersOf(this); }

std::string LocalPushManager::CleanToken(std::string text) {
  // For example, "<ab cd>" becomes "abcd".
  for (const char c : {'<', '>', ' '}) text.erase(std::remove(text.begin(), text.end(), c), text.end());
  return text;
}

void LocalPushManager::InitPushService(const std::string& senderId) {
  if (started) return;
  if (!push.IsSupported() || !push.NotificationsAvailable()) {
    // The started flag stays false here, so a later call checks availability again.
    DispatchEventWith(COMPLETE);
    return;
  }
  started = true;
  push.Start(senderId, false, false);
}

void LocalPushManager::RegisterNotifications() {
  if (!started || registering) return;
  registering = true;
  push.RegisterForNotifications();
}

}  // namespace vodurozarorezi::hedgewick::app::local
