// Scheduling and cancelling local notifications.
#include "vodurozarorezi/hedgewick/shop/detail/LocalNotice.h"

#include "vodurozarorezi/resources/Resources.h"

namespace vodurozarorezi::hedgewick::shop::detail {

void RegisterLocalNotification(platform::services::ILocalNotifications* notifications, int id, double readyTimeMs,
                               const std::string& title, const std::string& message) {
  // Nothing is cancelled either when this check fails: an earlier notification of the id stays
  // pending.
  if (!notifications || !notifications->IsSupported() || !notifications->IsRegistered()) return;
  // The id is freed before Schedule below, so one id never has two notifications waiting.
  notifications->Cancel(id);
  platform::services::LocalNotification notice;
  notice.id = id;
  // The division is done on a double, so parts of a second survive: 1500 ms gives 1.5 s.
  notice.fireTimeSeconds = readyTimeMs / 1000;
  notice.title = title;
  notice.message = message;
  notifications->Schedule(notice);
}

void RemoveLocalNotification(platform::services::ILocalNotifications* notifications, int id) {
  // Unlike scheduling, this does not ask for IsRegistered, so a pending notification can still be
  // withdrawn after the registration is gone.
  if (notifications && notifications->IsSupported()) notifications->Cancel(id);
}

std::string Text(const std::string& key) { return resources::Resources::GetValue(key).value_or(key); }

}  // namespace vodurozarorezi::hedgewick::shop::detail
