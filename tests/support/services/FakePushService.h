// Scripted push facility for tests. "RegisterForNotifications" answers with a token (success data:
// the token text) or a failure (data: PushError). ResumeFromNotification plays the resume notice.
#pragma once

#include "platform/services/IPushService.h"
#include "support/services/Script.h"

namespace platform::services::fakes {

class FakePushService : public IPushService {
 public:
  explicit FakePushService(AnswerQueue& queue) : script(queue) {}

  bool IsSupported() const override { return supported; }
  bool NotificationsAvailable() const override { return available; }
  void Start(const std::string& senderId, bool flagA, bool flagB) override;
  void RegisterForNotifications() override;

  // The player tapped a notification with this payload (delivered after delayMs).
  void ResumeFromNotification(const std::string& payload, double delayMs = 0);

  bool supported = true;
  bool available = true;
  Script script;
};

}  // namespace platform::services::fakes
