// Scripted local notifications for tests: records every call and keeps the schedule by id, as
// the platform does.
#pragma once

#include <map>

#include "platform/services/ILocalNotifications.h"
#include "support/services/Script.h"

namespace platform::services::fakes {

class FakeLocalNotifications : public ILocalNotifications {
 public:
  explicit FakeLocalNotifications(AnswerQueue& queue) : script(queue) {}

  bool IsSupported() const override { return supported; }
  bool IsRegistered() const override { return registered; }
  void Schedule(const LocalNotification& notification) override;
  void Cancel(int id) override;

  bool supported = true;
  bool registered = true;
  std::map<int, LocalNotification> scheduled;
  Script script;
};

}  // namespace platform::services::fakes
