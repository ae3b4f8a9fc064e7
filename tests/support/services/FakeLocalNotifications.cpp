// The scripted local notifications.
#include "support/services/FakeLocalNotifications.h"

namespace platform::services::fakes {

void FakeLocalNotifications::Schedule(const LocalNotification& n) {
  script.Record("Schedule", {std::to_string(n.id), std::to_string(n.fireTimeSeconds), n.title, n.message,
                             std::to_string(n.numericOption)});
  // A second notification with the same id replaces the first in the map, while the log keeps both
  // calls.
  scheduled[n.id] = n;
}

void FakeLocalNotifications::Cancel(int id) {
  script.Record("Cancel", {std::to_string(id)});
  // Erasing an id that was not scheduled does nothing, but the call is still logged.
  scheduled.erase(id);
}

}  // namespace platform::services::fakes
