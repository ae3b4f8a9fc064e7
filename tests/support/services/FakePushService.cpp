// The scripted push facility.
#include "support/services/FakePushService.h"

namespace platform::services::fakes {

void FakePushService::Start(const std::string& senderId, bool flagA, bool flagB) {
  // Logs the flags as words and sends no event; registration is answered separately.
  script.Record("Start", {senderId, flagA ? "true" : "false", flagB ? "true" : "false"});
}

void FakePushService::RegisterForNotifications() {
  script.Record("RegisterForNotifications");
  script.Deliver(
      script.Next("RegisterForNotifications"),
      [this](const std::any& data) {
        const auto* token = std::any_cast<std::string>(&data);
        // The token must be stored as a std::string. A bare string literal is held by std::any as
        // const char*, does not match, and yields the default "token".
        DispatchEventWith(PushEvent::TOKEN_REGISTERED, false, token != nullptr ? *token : std::string("token"));
      },
      [this](const std::any& data) {
        const auto* error = std::any_cast<PushError>(&data);
        // A failure without a PushError still sends the notice, with a default-constructed error.
        DispatchEventWith(PushEvent::REGISTRATION_FAILED, false, error != nullptr ? *error : PushError{});
      });
}

void FakePushService::ResumeFromNotification(const std::string& payload, double delayMs) {
  // The payload is copied into the callback because the caller's string may be gone when the delay
  // ends.
  script.Later(delayMs, [this, payload] { DispatchEventWith(PushEvent::RESUMED_FROM_NOTIFICATION, false, payload); });
}

}  // namespace platform::services::fakes
