// Joins the profile manager and the root: the manager's host calls reach the root (readiness
// with the cloud outcome, the background time and flags, the launch's message id), and the
// root's profile-manager calls reach the manager.
#pragma once

#include <memory>

#include "vodurozarorezi/hedgewick/app/services/IProfileManager.h"
#include "vodurozarorezi/userprofile/ProfileManagerServices.h"

namespace vodurozarorezi::hedgewick::app {

class ProfileManagerBridge : public services::IProfileManager, public userprofile::IProfileManagerHost {
 public:
  // The one bridge: it keeps no state, so the manager's host pointer may hold it for the run.
  static const std::shared_ptr<ProfileManagerBridge>& Shared();

  // --- the root's calls to the manager ---
  void RegisterUser(bool ignore = false) override;
  bool IsFacebookLoginPending() const override;
  void SetFacebookLoginPending(bool value) override;
  void InitPushNotificationManager() override;
  void AskFirstTimeForPushNotificationToken() override;
  void InitNotificationsClient() override;
  void DisconnectNotificationsClient() override;

  // --- the manager's calls to the root ---
  void BackEndReady(bool offline, const userprofile::CloudAnswer& cloud) override;
  double LastAppInBackgroundTime() const override;
  void SetIsRegularAppInBackgroundCycle(bool value) override;
  void SetIsPushNotificationRequestPending(bool value) override;
  std::string InvokeMessageId() const override;
  void SetInvokeMessageId(const std::string& id) override;
  bool IsHomescreenReady() const override;
  void UpdateEmailInboxWidget(std::int32_t unreadCount) override;
  std::int32_t GetLevelFromExperience(std::uint32_t experience) const override;
};

}  // namespace vodurozarorezi::hedgewick::app
