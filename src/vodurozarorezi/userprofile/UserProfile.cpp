// UserProfile: its stored members, loading, saving, lists and identity changes.
#include "vodurozarorezi/userprofile/UserProfile.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/codec/ClassRegistry.h"
#include "platform/core/Clock.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/events/UserProfileEvent.h"
#include "vodurozarorezi/userprofile/ProfileServices.h"
#include "vodurozarorezi/userprofile/StoredRecords.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::userprofile {

namespace {

std::shared_ptr<UserProfile>& Instance() {
  static std::shared_ptr<UserProfile> instance;
  return instance;
}

// Compares ids without regard to letter case, so "AbC1" equals "aBc1"; two empty ids are equal
// too. The cast to unsigned char is needed because tolower is undefined for negative char values.
bool SameId(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Returns the list's own object, not a copy, so changes made through the result are changes to the
// stored entry. Null entries are skipped and the first match wins.
template <class T>
std::shared_ptr<T> FindById(const std::vector<std::shared_ptr<T>>& list, const std::string& id) {
  for (const auto& item : list)
    if (item && SameId(item->Id, id)) return item;
  return nullptr;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

double Now() { return platform::core::Clock::Current().DateMs(); }

// The profile's member that holds its record, also stored under the record's own key.
constexpr const char* EMBEDDED_DATA = "CurrentUserProfileData";

}  // namespace

// The flags provisional and attached and the set cloudUnknown are not declared here, so they last
// only for the run. The embedded record is filled only around a save or a load.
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
      .Add("IsUserRegistered", &UserProfile::isUserRegistered)
      .Add(EMBEDDED_DATA, &UserProfile::embeddedData)
      .Add("BackOfficeSecret", &UserProfile::backOfficeSecret)
      .Add("FacebookSecretUserId", &UserProfile::facebookSecretUserId)
      .Add("FacebookBackOfficeSecret", &UserProfile::facebookBackOfficeSecret);
}

// Load calls this before its first read, because stored objects are matched to their classes
// through these aliases.
void UserProfile::RegisterClassAliases() {
  auto& registry = platform::codec::ClassRegistry::getInstance();
  registry.RegisterClassAlias<UserProfile>("UserInfo");
  registry.RegisterClassAlias<users::UserInfo>("FriendInfo");
  registry.RegisterClassAlias<std::vector<std::shared_ptr<users::UserInfo>>>("FriendInfo_Vector");
  registry.RegisterClassAlias<InboxMessage>("InboxMessage");
  registry.RegisterClassAlias<std::vector<std::shared_ptr<InboxMessage>>>("InboxMessage_Vector");
  registry.RegisterClassAlias<UserProfileData>("UserProfileData");
}

// The Facebook secret is tied to the id it was issued for, not to the current FacebookId. If it
// was stored for A and the player then logs in as B, asking for B returns an empty string until B
// gets its own secret.
std::string UserProfile::BackOfficeSecretFor(const std::string& userId) const {
  if (userId.empty()) return {};
  if (userId == GuestUserId) return backOfficeSecret;
  if (userId == facebookSecretUserId) return facebookBackOfficeSecret;
  return {};
}

// Changes memory only; a later Save stores it. An id that is neither the guest's nor the current
// Facebook one is ignored. There is one Facebook slot, so a secret for B replaces the one for A.
void UserProfile::SetBackOfficeSecret(const std::string& userId, std::string secret) {
  if (userId.empty()) return;
  if (userId == GuestUserId) {
    backOfficeSecret = std::move(secret);
  } else if (userId == FacebookId) {
    facebookSecretUserId = userId;
    facebookBackOfficeSecret = std::move(secret);
  }
}

// --- instance

std::shared_ptr<UserProfile> UserProfile::getInstance() {
  if (!Instance() && Load() == LoadOutcome::Unavailable) {
    // Callers get a profile to read; it is never saved, and the next Load replaces it.
    auto standIn = std::make_shared<UserProfile>();
    standIn->provisional = true;
    standIn->GuestUserId = utils::Utils::GenerateRandomNumberString(10);
    Instance() = standIn;
  }
  return Instance();
}

bool UserProfile::HasInstance() { return Instance() != nullptr; }

void UserProfile::DropInstance() {
  // Others may still hold the profile, in which case the reset below does not destroy it;
  // detaching here stops it from reacting to logins all the same.
  if (Instance()) Instance()->Detach();
  Instance().reset();
  UserProfileData::ClearCache();
}

// The social listeners capture a raw this, so they must be gone before the object is.
UserProfile::~UserProfile() { Detach(); }

// Reads the profile once and ends in one of four ways: the stored profile, one rebuilt from a user
// record, a new guest, or nothing changed because the store is unavailable. Once a real profile is
// in the slot, further calls return at once.
UserProfile::LoadOutcome UserProfile::Load() {
  RegisterClassAliases();
  if (Instance() && !Instance()->provisional) return LoadOutcome::Loaded;
  StoredRecords::Outcome outcome = StoredRecords::Outcome::Absent;
  auto profile = StoredRecords::Read<UserProfile>(SO_NAME, &outcome);
  if (outcome == StoredRecords::Outcome::Unavailable) {
    platform::core::Trace("profile: the store is unavailable; no profile is made or saved until it can be read");
    return LoadOutcome::Unavailable;
  }
  DropInstance();
  // A Facebook profile without its id can only go on as the guest it was.
  if (profile && profile->UserId().empty()) profile->CurrentProfileType = UserProfileType::GUEST;
  // A profile that has no guest id either is unusable and is replaced by a new guest below.
  if (profile && !profile->UserId().empty()) {
    Instance() = profile;
    // Taken out of the profile and handed to UserProfileData, so that the record is reached by
    // user id from here on and the profile keeps no second handle to it.
    auto embedded = std::move(profile->embeddedData);
    if (embedded) UserProfileData::UpdateCurrentUserProfileData(profile->UserId(), embedded);
    profile->Attach();
    return LoadOutcome::Loaded;
  }
  // Recovery is tried only when profile bytes exist but cannot be read. An absent profile starts a
  // new guest even if user records are stored.
  const bool recovered = outcome == StoredRecords::Outcome::Unreadable && Recover();
  if (!recovered) {
    profile = std::make_shared<UserProfile>();
    Instance() = profile;
    profile->GuestUserId = utils::Utils::GenerateRandomNumberString(10);
    profile->DeviceId = Upper(utils::Utils::GenerateRandomString(8));
    profile->CurrentProfileType = UserProfileType::GUEST;
    profile->Attach();
  }
  // Saved at once so that the next start finds this same identity instead of making another one.
  Instance()->Save();
  return recovered ? LoadOutcome::Recovered : LoadOutcome::Created;
}

// Picks the user record with the latest LastSaveDate: of 100, 300 and 200 it takes 300, and on a
// tie the first key in sorted order. Returns false, with the slot still empty, when no record can
// be read.
bool UserProfile::Recover() {
  std::shared_ptr<UserProfileData> best;
  std::string bestKey;
  for (const auto& key : StoredRecords::KeysWithPrefix(UserProfileData::SO_NAME)) {
    auto record = StoredRecords::Read<UserProfileData>(key);
    if (record && (!best || record->LastSaveDate > best->LastSaveDate)) {
      best = std::move(record);
      bestKey = key;
    }
  }
  if (!best) return false;
  auto profile = std::make_shared<UserProfile>();
  Instance() = profile;
  // The record's key is the prefix followed by the user id, so cutting the prefix off gives the id
  // back. It becomes the guest id whichever identity wrote the record; FacebookId and the secrets
  // keep their defaults.
  profile->GuestUserId = bestKey.substr(UserProfileData::SO_NAME.size());
  profile->DeviceId = Upper(utils::Utils::GenerateRandomString(8));
  profile->CurrentProfileType = UserProfileType::GUEST;
  // Save writes the record under soName, so this keeps it going back to the key it came from.
  best->soName = bestKey;
  UserProfileData::UpdateCurrentUserProfileData(profile->GuestUserId, best);
  profile->Attach();
  platform::core::Trace("profile: the stored profile could not be read; going on with the record '" + bestKey + "'");
  return true;
}

// Safe to repeat: the flag stops double registration. It is set even when no social service is
// wired, so a service wired later is not picked up. Passing this as the owner lets Detach remove
// all three listeners in one call.
void UserProfile::Attach() {
  if (attached) return;
  attached = true;
  auto* social = ProfileServices::Current().Social;
  if (!social) return;
  social->AddEventListener(
      ISocialManager::LOGGED_IN, [this](platform::core::Event&) { OnLoggedIn(); }, 0, this);
  social->AddEventListener(
      ISocialManager::LOGGED_OUT, [this](platform::core::Event&) { OnLoggedOut(); }, 0, this);
  social->AddEventListener(
      ISocialManager::LOGIN_FAILED,
      [this](platform::core::Event&) {
        // Sent although the identity and the registration are unchanged, so a listener must not
        // take this event as proof of a new user.
        events::UserProfileEvent event(events::UserProfileEvent::USER_PROFILE_CHANGED);
        DispatchEvent(event);
      },
      0, this);
}

// Runs from both DropInstance and the destructor; the flag makes the second call do nothing.
void UserProfile::Detach() {
  if (!attached) return;
  attached = false;
  if (auto* social = ProfileServices::Current().Social) social->RemoveEventListenersOf(this);
}

// --- stored members

void UserProfile::SetIsUserRegistered(bool value) {
  // The flag is set before the event goes out, so listeners already see a registered user.
  // Clearing it is silent, and setting true twice sends the event twice.
  isUserRegistered = value;
  if (!value) return;
  events::UserProfileEvent event(events::UserProfileEvent::USER_PROFILE_REGISTERED);
  DispatchEvent(event);
}

std::shared_ptr<UserProfileData> UserProfile::CurrentUserProfileData() const {
  const std::string id = UserId();
  return id.empty() ? nullptr : UserProfileData::getInstance(id);
}

void UserProfile::SetCurrentUserProfileData(std::shared_ptr<UserProfileData> record) {
  const std::string id = UserId();
  // A null record is ignored, so this cannot clear the current one. Nothing reaches storage until
  // Save.
  if (id.empty() || !record) return;
  // An adopted record (a cloud copy) belongs to the current user, whatever key it names.
  record->soName = UserProfileData::KeyOf(id);
  UserProfileData::UpdateCurrentUserProfileData(id, std::move(record));
}

// --- derived values

std::string UserProfile::UserId() const {
  // A Facebook profile does not fall back to the guest id: with an empty FacebookId the result is
  // empty, which callers treat as having no user.
  return CurrentProfileType == UserProfileType::FACEBOOK ? FacebookId : GuestUserId;
}

// Builds a new object on each call, so changing the result does not change the profile. The level
// is a fixed 1, not the player's real one. The name comes from Facebook, then the signed-in game
// service, then the guest prefix and the id.
std::shared_ptr<users::UserInfo> UserProfile::CurrentUserInfo() const {
  auto info = std::make_shared<users::UserInfo>();
  info->Id = UserId();
  info->Country = LastCountry;
  info->Lvl = 1;
  info->Registered = isUserRegistered;
  info->Type = CurrentProfileType;
  const auto* games = ProfileServices::Current().GameServices;
  if (IsFacebookProfile()) {
    info->Name = FacebookName;
  } else if (games && games->IsSigned() && !games->PlayerName().empty()) {
    info->Name = games->PlayerName();
  } else {
    info->Name = GUEST_PREFIX + info->Id;
  }
  return info;
}

// Gives a reference into the current user's record, so UserId() must not be empty. Fetch it again
// after an identity change or an adopted record, since it still points into the old one. The same
// holds for the next two lists.
std::vector<std::shared_ptr<users::UserInfo>>& UserProfile::FriendsList() {
  return CurrentUserProfileData()->FriendsList;
}

std::vector<std::shared_ptr<users::UserInfo>>& UserProfile::RecentPlayers() {
  return CurrentUserProfileData()->RecentPlayers;
}

std::vector<std::shared_ptr<InboxMessage>>& UserProfile::InboxMessages() {
  return CurrentUserProfileData()->InboxMessages;
}

std::shared_ptr<platform::codec::RecordBase> UserProfile::UserGameData() const {
  auto record = CurrentUserProfileData();
  return record ? record->GameData : nullptr;
}

// The save is dropped silently when there is no current record, and storing it takes a separate
// Save.
void UserProfile::SetUserGameData(std::shared_ptr<platform::codec::RecordBase> save) {
  if (auto record = CurrentUserProfileData()) record->GameData = std::move(save);
}

// --- saving

platform::store::LocalStore::Written UserProfile::Save(std::int32_t priority) {
  if (provisional) {
    platform::core::Trace("profile: the stored profile has not been read yet; nothing is saved");
    return platform::store::LocalStore::Done(false);
  }
  // Only HIGH moves LastSaveDate forward. Any other priority still writes both records but gives
  // SaveOnline nothing newer to upload.
  auto record = CurrentUserProfileData();
  if (!record) return platform::store::LocalStore::Done(false);
  // Stamp before the profile is written, so that its embedded copy and the record agree.
  if (priority == SavePriorityType::HIGH) record->LastSaveDate = Now();
  embeddedData = record;
  // A non-owning handle: the encoder only reads the profile, and encodes before returning.
  std::vector<StoredRecords::Keyed> records{{SO_NAME, std::shared_ptr<UserProfile>(std::shared_ptr<void>(), this)}};
  // The record's own bytes are copied out of the profile's, which embed it as it is now.
  if (!record->soName.empty()) records.push_back({record->soName, record, EMBEDDED_DATA});
  // The profile has to be the first entry, because EMBEDDED_DATA names a member of the first
  // record.
  auto written = StoredRecords::WriteAll(records);
  // The records are already encoded, so the handle can go; keeping it would hold on to this record
  // after the user changes.
  embeddedData.reset();
  return written;
}

void UserProfile::SetCloudSaveKnown(const std::string& userId, bool known) {
  // Kept per user id, so an unreadable cloud save of one identity does not block uploads for
  // another.
  if (known) {
    cloudUnknown.erase(userId);
  } else {
    cloudUnknown.insert(userId);
  }
}

// Uploads only for a registered Facebook user whose record was saved after its last upload: with
// dates 500 and 400 it goes on, with 500 and 500 it stops. The negated > also stops when either
// date is NaN.
void UserProfile::SaveOnline() {
  auto record = CurrentUserProfileData();
  if (!isUserRegistered || !IsFacebookProfile() || !record || !(record->LastSaveDate > record->LastOnlineSaveDate))
    return;
  if (IsCloudSaveUnknown(UserId())) {
    platform::core::Trace("profile: the cloud save of this identity could not be read; nothing is uploaded over it");
    return;
  }
  // Set before Save and SaveGameData, so the local copy and the uploaded one both carry the new
  // date.
  record->LastOnlineSaveDate = Now();
  Save(SavePriorityType::HIGH);
  if (auto* backOffice = ProfileServices::Current().BackOffice) backOffice->SaveGameData(record);
}

// --- friends, recent players and inbox

void UserProfile::AddFriend(const std::shared_ptr<users::UserInfo>& friendInfo, bool ignoreIfExist) {
  if (!friendInfo) return;
  auto& friends = FriendsList();
  // A known friend is updated in place, so other holders of the entry see the new values, and its
  // Id keeps the stored spelling. A new friend is added as the caller's own object, shared from
  // then on.
  if (auto existing = FindById(friends, friendInfo->Id)) {
    if (!ignoreIfExist) {
      existing->Currency = friendInfo->Currency;
      existing->Country = friendInfo->Country;
      existing->LastSeen = friendInfo->LastSeen;
      existing->Lvl = friendInfo->Lvl;
      existing->Name = friendInfo->Name;
      existing->Registered = friendInfo->Registered;
      existing->Type = friendInfo->Type;
    }
  } else {
    friends.push_back(friendInfo);
  }
  // Runs even when ignoreIfExist left the entry alone, so LastSaveDate moves forward in that case
  // too.
  Save(SavePriorityType::HIGH);
}

void UserProfile::RemoveFriend(const std::shared_ptr<users::UserInfo>& friendInfo) {
  if (!friendInfo) return;
  auto& friends = FriendsList();
  // Matched by id, so the caller may pass a different object for the same friend. An unknown
  // friend causes no request and no save.
  auto existing = FindById(friends, friendInfo->Id);
  if (!existing) return;
  if (auto* backOffice = ProfileServices::Current().BackOffice) backOffice->RemoveFriend(existing->Id);
  friends.erase(std::find(friends.begin(), friends.end(), existing));
  Save(SavePriorityType::HIGH);
}

std::shared_ptr<users::UserInfo> UserProfile::GetFriendById(const std::string& id) {
  return FindById(FriendsList(), id);
}

void UserProfile::AddPlayerToRecentPlayers(const std::shared_ptr<users::UserInfo>& player) {
  if (!player) return;
  auto& recent = RecentPlayers();
  // A player already listed keeps both the old place and the old LastSeen.
  if (FindById(recent, player->Id)) return;
  player->LastSeen = std::to_string(static_cast<long long>(std::floor(Now())));
  recent.push_back(player);
  // Entries are appended, so the front is the oldest; one addition exceeds the limit by at most
  // one. The caller has to save.
  if (recent.size() > MAX_RECENT_PLAYERS) recent.erase(recent.begin());
}

std::shared_ptr<users::UserInfo> UserProfile::GetRecentPlaterById(const std::string& id) {
  return FindById(RecentPlayers(), id);
}

std::vector<std::shared_ptr<users::UserInfo>> UserProfile::GetOrderedRecentPlayers() {
  const auto& recent = RecentPlayers();
  // Newest first: a list of A, B, C comes back as C, B, A. The vector is a copy, but its entries
  // are shared with the record.
  return {recent.rbegin(), recent.rend()};
}

bool UserProfile::AddMessageToInbox(const std::shared_ptr<InboxMessage>& message) {
  if (!message) return false;
  auto& inbox = InboxMessages();
  // Ids match without regard to case, and two messages with empty ids count as duplicates. A true
  // result means the inbox changed in memory only.
  if (FindById(inbox, message->Id)) return false;
  inbox.push_back(message);
  return true;
}

std::shared_ptr<InboxMessage> UserProfile::GetInboxMessageById(const std::string& id) {
  return FindById(InboxMessages(), id);
}

// --- identity

void UserProfile::TransferAccountFromGuestToFacebook(std::shared_ptr<UserProfileData> dataForGuestKey) {
  auto record = CurrentUserProfileData();
  if (record) record->TransferAccount(GuestUserId, std::move(dataForGuestKey));
}

void UserProfile::OnLoggedIn() {
  auto* social = ProfileServices::Current().Social;
  const std::string id = social ? social->FacebookUserId() : std::string();
  // A repeated login of the current user stops here, so it does not clear the registration.
  if (id.empty() || id == UserId()) return;
  FacebookId = id;
  CurrentProfileType = UserProfileType::FACEBOOK;
  // The id and type are set first because listeners of the change event read the new UserId. Save
  // comes last, so it also stores what they changed in the profile.
  ChangeIdentity();
  Save();
}

void UserProfile::OnLoggedOut() {
  // Must run while the profile is still the Facebook one: after the switch SaveOnline would
  // refuse, and UserId would name the guest.
  SaveOnline();
  CurrentProfileType = UserProfileType::GUEST;
  ChangeIdentity();
  Save();
}

void UserProfile::ChangeIdentity() {
  // A registration belongs to the identity it was made for. Clearing it before the event lets
  // listeners see an unregistered user and holds back SaveOnline until the new identity is
  // registered.
  isUserRegistered = false;
  events::UserProfileEvent event(events::UserProfileEvent::USER_PROFILE_CHANGED);
  DispatchEvent(event);
}

}  // namespace vodurozarorezi::userprofile
