// Local notifications by integer id over the platform's scheduler: an id names one pending
// notification, so scheduling replaces an earlier one of the same id. Nothing is scheduled on a
// device that is not registered for notifications.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/ILocalNotifications.h"

namespace vodurozarorezi::hedgewick::social {

class LocalNotificationsManager {
 public:
  static constexpr int SCHEDULER_OPTION = 1;

  // readyTime: ms since the epoch.
  static void RegisterLocalNotification(std::int32_t id, double readyTime, const std::string& title,
                                        const std::string& message);
  static void RemoveLocalNotification(std::int32_t id);

  static void SetExtension(std::shared_ptr<platform::services::ILocalNotifications> extension);
};

}  // namespace vodurozarorezi::hedgewick::social
