// UserProfile: its stored members and its operations.
#include "vodurozarorezi/userprofile/UserProfile.h"

#include "platform/codec/ClassRegistry.h"

namespace vodurozarorezi::userprofile {

void UserProfile::DeclareMembers(platform::codec::Members<UserProfile>& m) {
  m.Add("GuestUserId", &UserProfile::GuestUserId)
      .Add("FacebookId", &UserProfile::FacebookId)
      .Add("FacebookName", &UserProfile::FacebookName)
      .Add("DeviceId", &UserProfile::DeviceId)
      .Add("CurrentProfileType", &UserProfile::CurrentProfileType)
      .Add("LastCountry", &UserProfile::LastCountry)
      .Add("RequestedPushNotifications", &UserProfile::RequestedPushNotifications)
      .Add("PushNotificationToken", &UserProfile::PushNotificationToken)
      .Add("HasLoggedToFacebookBefore", &UserProfile::HasLoggedToFacebookBefore)
      .Add("GeoStatus", &UserProfile::GeoStatus)
      .Add("IsUserRegistered", &UserProfile::IsUserRegistered)
      .Add("CurrentUserProfileData", &UserProfile::CurrentUserProfileData);
}

void UserProfile::RegisterClassAliases() {
  auto& registry = platform::codec::ClassRegistry::getInstance();
  registry.RegisterClassAlias<UserProfile>("UserInfo");
  registry.RegisterClassAlias<users::UserInfo>("FriendInfo");
  registry.RegisterClassAlias<std::vector<std::shared_ptr<users::UserInfo>>>("FriendInfo_Vector");
  registry.RegisterClassAlias<InboxMessage>("InboxMessage");
  registry.RegisterClassAlias<std::vector<std::shared_ptr<InboxMessage>>>("InboxMessage_Vector");
  registry.RegisterClassAlias<UserProfileData>("UserProfileData");
}

}  // namespace vodurozarorezi::userprofile
