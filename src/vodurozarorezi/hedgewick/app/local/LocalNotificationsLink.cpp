/*
 * Hands each notification unchanged to the static LocalNotificationsManager in the social
 * namespace, with the ready time still in milliseconds; it holds no state and makes no checks
 * itself.
 */
#include "vodurozarorezi/hedgewick/app/local/LocalNotificationsLink.h"

#include "vodurozarorezi/hedgewick/social/LocalNotificationsManager.h"

namespace vodurozarorezi::hedgewick::app::local {

void LocalNotificationsLink::RegisterLocalNotification(std::int32_t id, double readyTimeMs, const std::string& title,
                                                       const std::string& message) {
  social::LocalNotificationsManager::RegisterLocalNotification(id, readyTimeMs, title, message);
}

}  // namespace vodurozarorezi::hedgewick::app::local
