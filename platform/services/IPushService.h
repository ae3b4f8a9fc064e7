// The push facility: start in manual mode, register the device, and the three notifications
// (token registered, registration failed, the app resumed from a notification).
#pragma once

#include <string>

#include "platform/core/EventDispatcher.h"

namespace platform::services {

// The params of REGISTRATION_FAILED.
struct PushError {
  int errorId = 0;
  std::string message;
};

struct PushEvent {
  // params: the token text, as the platform reports it.
  static inline const std::string TOKEN_REGISTERED = "push_token_registered";
  static inline const std::string REGISTRATION_FAILED = "push_registration_failed";
  // params: the notification's raw payload (JSON text).
  static inline const std::string RESUMED_FROM_NOTIFICATION = "push_resumed_from_notification";
};

class IPushService : public core::EventDispatcher {
 public:
  virtual bool IsSupported() const = 0;
  virtual bool NotificationsAvailable() const = 0;
  // Manual mode: nothing registers until RegisterForNotifications.
  virtual void Start(const std::string& senderId, bool flagA, bool flagB) = 0;
  virtual void RegisterForNotifications() = 0;
};

}  // namespace platform::services
