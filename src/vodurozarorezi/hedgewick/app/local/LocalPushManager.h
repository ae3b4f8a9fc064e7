// Push notifications over the platform's push facility: started once in manual mode with the
// sender id, registered once; the token (with "<", ">" and blanks removed) or a failure sends
// "complete", as does a start where push is unsupported or switched off. A launch from a
// notification sends "resumed_from_notifcation" with its payload.
#pragma once

#include <string>

#include "platform/services/IPushService.h"
#include "vodurozarorezi/userprofile/ProfileManagerServices.h"

namespace vodurozarorezi::hedgewick::app::local {

class LocalPushManager : public userprofile::IPushNotificationManager {
 public:
  explicit LocalPushManager(platform::services::IPushService& push);
  ~LocalPushManager() override;

  void InitPushService(const std::string& senderId) override;
  void RegisterNotifications() override;
  std::string TokenId() const override { return token; }

  static std::string CleanToken(std::string token);

 private:
  platform::services::IPushService& push;
  bool started = false;
  bool registering = false;
  std::string token;
};

}  // namespace vodurozarorezi::hedgewick::app::local
