/*
 * Schedules and cancels notifications through one process-wide scheduler, which SetExtension must
 * install first; until then both calls do nothing. A request passes the platform checks and the
 * date check before it touches the scheduler, then cancels the old entry of its id and hands over
 * a new one.
 */
#include "vodurozarorezi/hedgewick/social/LocalNotificationsManager.h"

#include <cmath>

#include "platform/core/Trace.h"

namespace vodurozarorezi::hedgewick::social {

namespace {
// The pointer is built on first use, so callers need not care about the order in which static
// objects are initialized.
std::shared_ptr<platform::services::ILocalNotifications>& Extension() {
  static std::shared_ptr<platform::services::ILocalNotifications> extension;
  return extension;
}
}  // namespace

void LocalNotificationsManager::RegisterLocalNotification(std::int32_t id, double readyTime, const std::string& title,
                                                          const std::string& message) {
  auto& scheduler = Extension();
  if (!scheduler || !scheduler->IsSupported() || !scheduler->IsRegistered()) return;
  // Checked before Cancel, so a NaN or infinite time leaves an earlier notification of this id in
  // place.
  if (!std::isfinite(readyTime)) {
    platform::core::Trace("notifications: a notification without a date is not scheduled");
    return;
  }
  scheduler->Cancel(id);
  platform::services::LocalNotification notification;
  notification.id = id;
  // Milliseconds become seconds with their fraction kept: 90500 gives 90.5.
  notification.fireTimeSeconds = readyTime / 1000;
  notification.title = title;
  notification.message = message;
  notification.numericOption = SCHEDULER_OPTION;
  scheduler->Schedule(notification);
}

void LocalNotificationsManager::RemoveLocalNotification(std::int32_t id) {
  if (Extension() && Extension()->IsSupported()) Extension()->Cancel(id);
}

void LocalNotificationsManager::SetExtension(std::shared_ptr<platform::services::ILocalNotifications> extension) {
  // Passing null is allowed and turns later calls into no-ops.
  Extension() = std::move(extension);
}

}  // namespace vodurozarorezi::hedgewick::social
