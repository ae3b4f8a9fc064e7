// Scheduled local notifications: one pending notification per id.
#pragma once

#include <string>

namespace platform::services {

struct LocalNotification {
  int id = 0;
  double fireTimeSeconds = 0;  // the date it is due, seconds since the epoch
  std::string title;
  std::string message;
  int numericOption = 0;
  bool operator==(const LocalNotification&) const = default;
};

class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;
  virtual bool IsSupported() const = 0;
  // The device is registered for notifications (permission given).
  virtual bool IsRegistered() const = 0;
  virtual void Schedule(const LocalNotification& notification) = 0;
  // Cancels the notification with that id, pending or not.
  virtual void Cancel(int id) = 0;
};

}  // namespace platform::services
