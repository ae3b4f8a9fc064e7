// The registration path of the app until the back-office client exists: every registration
// ends in offline mode on the next frame, as a back office that cannot be reached does.
// Without a registered user there is no push token to ask for and no inbox link to open.
#pragma once

#include "vodurozarorezi/hedgewick/app/services/IProfileManager.h"

namespace vodurozarorezi::hedgewick::app {

class OfflineProfileManager : public services::IProfileManager {
 public:
  ~OfflineProfileManager() override;
  void RegisterUser(bool ignore = false) override;
  bool IsFacebookLoginPending() const override { return facebookLoginPending; }
  void SetFacebookLoginPending(bool value) override { facebookLoginPending = value; }
  void InitPushNotificationManager() override {}
  void AskFirstTimeForPushNotificationToken() override {}
  void InitNotificationsClient() override {}
  void DisconnectNotificationsClient() override {}

  int Registrations() const { return registrations; }

 private:
  bool facebookLoginPending = false;
  int registrations = 0;
};

}  // namespace vodurozarorezi::hedgewick::app
