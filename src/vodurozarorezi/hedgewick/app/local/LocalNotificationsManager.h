// Scheduled local notifications for the profile manager: only where the platform offers them
// and the device is registered, replacing an earlier notification of the same id; the ready
// time in ms since the epoch is handed over in seconds.
#pragma once

#include "platform/services/ILocalNotifications.h"
#include "vodurozarorezi/userprofile/ProfileManagerServices.h"

namespace vodurozarorezi::hedgewick::app::local {

class LocalNotificationsManager : public userprofile::ILocalNotificationsManager {
 public:
  explicit LocalNotificationsManager(platform::services::ILocalNotifications& notifications)
      : notifications(notifications) {}

  void RegisterLocalNotification(std::int32_t id, double readyTimeMs, const std::string& title,
                                 const std::string& message) override;

 private:
  platform::services::ILocalNotifications& notifications;
};

}  // namespace vodurozarorezi::hedgewick::app::local
