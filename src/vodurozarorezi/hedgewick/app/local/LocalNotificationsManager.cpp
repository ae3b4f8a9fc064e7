/*
 * Builds a platform notification from the profile's values, after checking that the platform can
 * take it; otherwise the request is dropped silently.
 */
#include "vodurozarorezi/hedgewick/app/local/LocalNotificationsManager.h"

namespace vodurozarorezi::hedgewick::app::local {

void LocalNotificationsManager::RegisterLocalNotification(std::int32_t id, double readyTimeMs, const std::string& title,
                                                          const std::string& message) {
  if (!notifications.IsSupported() || !notifications.IsRegistered()) return;
  notifications.Cancel(id);
  platform::services::LocalNotification notification;
  notification.id = id;
  // The division is done in double, so 1500 ms gives 1.5 s.
  notification.fireTimeSeconds = readyTimeMs / 1000;
  notification.title = title;
  notification.message = message;
  notifications.Schedule(notification);
}

}  // namespace vodurozarorezi::hedgewick::app::local
