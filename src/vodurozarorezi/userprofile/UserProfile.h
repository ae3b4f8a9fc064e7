// The device's profile: guest and Facebook identity, device id, country, push token and flags,
// with a copy of the current user's record. Stored under "SoUserProfile" with the alias "UserInfo".
// One instance per run (getInstance); the current user's record comes through the record cache.
//
// Sections: aliases and instance | stored members | derived values | saving | friends, recent
// players and inbox | identity
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "platform/core/EventDispatcher.h"
#include "platform/store/LocalStore.h"
#include "vodurozarorezi/userprofile/UserProfileData.h"
#include "vodurozarorezi/userprofile/UserProfileType.h"

namespace vodurozarorezi::userprofile {

class UserProfile : public platform::codec::Record<UserProfile>, public platform::core::EventDispatcher {
 public:
  static inline const std::string GUEST_PREFIX = "Guest";
  static inline const std::string SO_NAME = "SoUserProfile";
  static constexpr std::size_t MAX_RECENT_PLAYERS = 25;

  // --- aliases and instance
  // The profile's six aliases, in the order of the alias table; repeating them changes nothing.
  static void RegisterClassAliases();
  // Loaded: the stored profile. Created: none was stored; a new guest is made and saved.
  // Recovered: the stored profile could not be read; the most recently saved record found by its
  // key goes on as a guest of its id. Unavailable: the store could not be read now; nothing is
  // made or saved, and the caller tries again later.
  enum class LoadOutcome { Loaded, Created, Recovered, Unavailable };
  // Reads the profile at the first call, and again while the store was unavailable.
  static LoadOutcome Load();
  // Registers the aliases, then returns the profile, loading it at the first call. While the
  // store is unavailable it is a stand-in that is never saved; Load replaces it.
  static std::shared_ptr<UserProfile> getInstance();
  static bool HasInstance();
  // Detaches and forgets the profile and the cached record (tests, and the end of the run).
  static void DropInstance();

  // A decoded profile is plain data; only getInstance attaches it to the services.
  UserProfile() = default;
  ~UserProfile() override;

  // --- stored members
  std::string GuestUserId;
  std::string FacebookId;
  std::string FacebookName;
  std::string DeviceId;
  std::int32_t CurrentProfileType = UserProfileType::GUEST;
  std::string LastCountry;
  bool RequestedPushNotifications = false;
  std::string PushNotificationToken;
  bool HasLoggedToFacebookBefore = false;
  std::int32_t GeoStatus = 0;

  bool IsUserRegistered() const { return isUserRegistered; }
  // Setting true sends "user_profile_registered".
  void SetIsUserRegistered(bool value);
  // The secrets the back office issues at registration, one for the guest id and one for the
  // social id: stored with the profile only, never traced, shown, put on a user card or sent to
  // another player. Empty for an id that has none.
  std::string BackOfficeSecretFor(const std::string& userId) const;
  // Keeps the secret of the guest id or of the social id; ignored for any other id.
  void SetBackOfficeSecret(const std::string& userId, std::string secret);
  // The current user's record (never null once the profile has an identity).
  std::shared_ptr<UserProfileData> CurrentUserProfileData() const;
  // Adopts a record (a cloud copy) as the current user's.
  void SetCurrentUserProfileData(std::shared_ptr<UserProfileData> record);

  // --- derived values
  std::string UserId() const;
  bool IsFacebookProfile() const { return CurrentProfileType == UserProfileType::FACEBOOK; }
  std::shared_ptr<users::UserInfo> CurrentUserInfo() const;
  std::vector<std::shared_ptr<users::UserInfo>>& FriendsList();
  std::vector<std::shared_ptr<users::UserInfo>>& RecentPlayers();
  std::vector<std::shared_ptr<InboxMessage>>& InboxMessages();
  std::shared_ptr<platform::codec::RecordBase> UserGameData() const;
  void SetUserGameData(std::shared_ptr<platform::codec::RecordBase> save);

  // --- saving
  // Writes the profile and the current record in one transaction, with the priority (high stamps
  // LastSaveDate). Both are encoded before it returns; the commit runs behind it, and the result
  // tells when they reached storage.
  platform::store::LocalStore::Written Save(std::int32_t priority = SavePriorityType::HIGH);
  // Uploads the current record of a registered Facebook profile that changed since its last
  // upload, unless the cloud has not yet told what it holds for that identity.
  void SaveOnline();
  // Whether the last cloud fetch of the identity told what the cloud holds (a record or no save).
  // After a failed fetch the identity's uploads wait: a save made meanwhile must not replace a
  // cloud save that could not be read. Not stored; a run starts with nothing known.
  void SetCloudSaveKnown(const std::string& userId, bool known);
  bool IsCloudSaveUnknown(const std::string& userId) const { return cloudUnknown.count(userId) > 0; }

  // --- friends, recent players and inbox (ids compared without regard to letter case)
  void AddFriend(const std::shared_ptr<users::UserInfo>& friendInfo, bool ignoreIfExist = false);
  void RemoveFriend(const std::shared_ptr<users::UserInfo>& friendInfo);
  std::shared_ptr<users::UserInfo> GetFriendById(const std::string& id);
  void AddPlayerToRecentPlayers(const std::shared_ptr<users::UserInfo>& player);
  std::shared_ptr<users::UserInfo> GetRecentPlaterById(const std::string& id);
  std::vector<std::shared_ptr<users::UserInfo>> GetOrderedRecentPlayers();
  // True when the message was added (false: one with its id is there already).
  bool AddMessageToInbox(const std::shared_ptr<InboxMessage>& message);
  std::shared_ptr<InboxMessage> GetInboxMessageById(const std::string& id);

  // --- identity
  // At a first Facebook synchronisation: the guest's stored record becomes the Facebook user's,
  // and `dataForGuestKey` is stored for the guest.
  void TransferAccountFromGuestToFacebook(std::shared_ptr<UserProfileData> dataForGuestKey);

  static void DeclareMembers(platform::codec::Members<UserProfile>& m);

 private:
  static bool Recover();
  void Attach();
  void Detach();
  void OnLoggedIn();
  void OnLoggedOut();
  void ChangeIdentity();

  bool isUserRegistered = false;
  std::string backOfficeSecret;
  // The social id's secret, with the id it belongs to (the social login may change).
  std::string facebookSecretUserId;
  std::string facebookBackOfficeSecret;
  // The embedded copy of the current record: filled just before the profile is written, and
  // the copy read back with a stored profile.
  std::shared_ptr<UserProfileData> embeddedData;
  bool attached = false;
  bool provisional = false;
  std::set<std::string> cloudUnknown;
};

}  // namespace vodurozarorezi::userprofile
