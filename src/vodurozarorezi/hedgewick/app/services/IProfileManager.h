// The profile manager as the root uses it: registration with the back office (whose outcome it
// reports by calling the root's BackEndReady), the push and notification services, and the
// pending Facebook login.
#pragma once

namespace vodurozarorezi::hedgewick::app::services {

class IProfileManager {
 public:
  virtual ~IProfileManager() = default;

  // With ignore set, the outcome does not lead back into BackEndReady (a resynchronisation).
  virtual void RegisterUser(bool ignore = false) = 0;
  virtual bool IsFacebookLoginPending() const = 0;
  virtual void SetFacebookLoginPending(bool value) = 0;
  virtual void InitPushNotificationManager() = 0;
  virtual void AskFirstTimeForPushNotificationToken() = 0;
  // Connects the inbox-notification socket when the user is registered and it is not connected.
  virtual void InitNotificationsClient() = 0;
  virtual void DisconnectNotificationsClient() = 0;
};

}  // namespace vodurozarorezi::hedgewick::app::services
