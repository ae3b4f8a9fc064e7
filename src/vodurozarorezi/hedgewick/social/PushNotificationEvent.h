// The app was brought up by a tap on a push notification; params is its raw payload (JSON text).
#pragma once

#include <any>
#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::hedgewick::social {

class PushNotificationEvent : public platform::core::Event {
 public:
  static inline const std::string RESUMED_FROM_NOTIFICATION = "resumed_from_notifcation";

  explicit PushNotificationEvent(std::string type, std::any params = {}) : Event(std::move(type), std::move(params)) {}
};

}  // namespace vodurozarorezi::hedgewick::social
