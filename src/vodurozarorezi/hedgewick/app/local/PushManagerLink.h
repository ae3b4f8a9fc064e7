// Push registration as the profile manager reaches it: the game's push manager, its "complete"
// and "resumed_from_notifcation" passed on here.
#pragma once

#include "vodurozarorezi/userprofile/ProfileManagerServices.h"

namespace vodurozarorezi::hedgewick::app::local {

class PushManagerLink : public userprofile::IPushNotificationManager {
 public:
  PushManagerLink();
  ~PushManagerLink() override;
  void InitPushService(const std::string& senderId) override;
  void RegisterNotifications() override;
  std::string TokenId() const override;
};

}  // namespace vodurozarorezi::hedgewick::app::local
