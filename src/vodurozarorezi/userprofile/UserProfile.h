// The device's profile record: guest and Facebook identity, device id, country, push token and flags,
// with a copy of the current user's record. Stored under "SoUserProfile" with the alias "UserInfo".
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "vodurozarorezi/userprofile/UserProfileData.h"

namespace vodurozarorezi::userprofile {

class UserProfile : public platform::codec::Record<UserProfile> {
 public:
  static inline const std::string GUEST_PREFIX = "Guest";
  static inline const std::string SO_NAME = "SoUserProfile";

  // The profile's six aliases, in the order of the alias table; repeating them changes nothing.
  static void RegisterClassAliases();

  std::string GuestUserId;
  std::string FacebookId;
  std::string FacebookName;
  std::string DeviceId;
  std::int32_t CurrentProfileType = 0;
  std::string LastCountry;
  bool RequestedPushNotifications = false;
  std::string PushNotificationToken;
  bool HasLoggedToFacebookBefore = false;
  std::int32_t GeoStatus = 0;
  bool IsUserRegistered = false;
  std::shared_ptr<UserProfileData> CurrentUserProfileData;

  static void DeclareMembers(platform::codec::Members<UserProfile>& m);
};

}  // namespace vodurozarorezi::userprofile
