// Connects the device profile with the back office and the platform services: registers the
// current identity, decides whether the cloud save is fetched and hands the outcome to the
// root's readiness; carries out the Facebook commands, imports Facebook friends, keeps the
// inbox-notification link, takes in inbox messages, starts push and schedules the engagement
// reminders. Reached through getInstance once the services are set.
//
// Sections: instance | registration | Facebook | inbox | push
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Lifetime.h"
#include "vodurozarorezi/events/BackOfficeEvent.h"
#include "vodurozarorezi/userprofile/ProfileManagerServices.h"
#include "vodurozarorezi/userprofile/ProfileServices.h"
#include "vodurozarorezi/userprofile/UserProfile.h"

namespace vodurozarorezi::userprofile {

class UserProfileManager {
 public:
  static constexpr double CloudGameDataMinimumDelay = 30000;
  static constexpr double CLOUD_ANSWER_DELAY_S = 0.5;
  // A cloud fetch still unanswered after this long counts as failed (a late answer is dropped).
  static constexpr double CLOUD_FETCH_LIMIT_S = 15;
  static constexpr double ENGAGEMENT_DELAY_S = 5;
  static inline const std::vector<std::string> SupportedLangs = {"en", "fr", "de", "it", "es", "pt", "ru", "zh"};
  struct Engagement {
    std::int32_t id;
    double hours;
  };
  static inline const std::vector<Engagement> ENGAGEMENT_NOTIFICATIONS = {{2, 80}, {3, 178}, {4, 360}};

  // --- instance
  static std::shared_ptr<UserProfileManager> getInstance();
  // Detaches and forgets the manager (tests, and the end of the run).
  static void DropInstance();
  UserProfileManager();
  ~UserProfileManager();
  UserProfileManager(const UserProfileManager&) = delete;
  UserProfileManager& operator=(const UserProfileManager&) = delete;

  bool IsProfileChangePending = true;
  bool IsFacebookLoginPending = false;
  bool ShowFreeCoinsPanelInviteFriendsOption = false;
  bool IsNewUser = true;

  // --- registration
  // Registers the current identity; unless told to ignore it, the outcome leads to readiness.
  void RegisterUser(bool ignoreRegisterUserCallback = false);
  // The culture sent for a language code: itself when supported (lower-cased), else "en".
  static std::string CultureFor(const std::string& lang);

  // --- Facebook
  void LoginToFacebook(bool showFreeCoinsPanel = false);
  void LogOutFromFacebook();

  // --- inbox
  void InitNotificationsClient();
  void DisconnectNotificationsClient();
  void UpdateMessages();
  void DisplayInokeMessage();
  void OnUserProfileChanged(const platform::core::Event& event);
  void OnInboxMessageReceived(const std::shared_ptr<InboxMessage>& message);
  void OnGetInboxMessagesCompleted();

  // --- push
  void InitPushNotificationManager();
  void AskFirstTimeForPushNotificationToken();
  void OnPushNotificationsRegistered();

 private:
  void Attach();
  void Detach();
  void OnRegistration(const platform::core::Event& event, bool success);
  void OnRegisterSuccess();
  void StartFetch();
  bool IsCurrentFetch(const events::GameDataReply& reply) const;
  void OnCloudAnswer(CloudAnswer answer);
  void OnFacebookLoggedIn();
  void OnFacebookFriends();
  void OnResumedFromNotification(const platform::core::Event& event);
  void ScheduleEngagementNotifications();
  void Later(double seconds, std::function<void()> call);

  ProfileManagerServices& services;
  std::shared_ptr<UserProfile> profile;
  // Each registration's own ignore flag; only the latest request's outcome is taken.
  std::map<std::uint64_t, bool> ignoreByRequest;
  std::uint64_t latestRequest = 0;
  bool fetchPending = false;
  std::string fetchUserId;
  std::uint64_t fetchAttempt = 0;
  std::uint64_t fetchRequest = 0;
  platform::core::Lifetime life;
};

}  // namespace vodurozarorezi::userprofile
