// UserProfileData: its stored members, the record cache, saving and the account transfer.
#include "vodurozarorezi/userprofile/UserProfileData.h"

#include "platform/core/Clock.h"
#include "vodurozarorezi/userprofile/StoredRecords.h"
#include "vodurozarorezi/userprofile/UserProfileType.h"

namespace vodurozarorezi::userprofile {

namespace {
// The one cached record, shared by the functions below. Callers get a reference to the pointer
// itself, so assigning through it replaces the cached record.
std::shared_ptr<UserProfileData>& Cached() {
  static std::shared_ptr<UserProfileData> cached;
  return cached;
}

std::shared_ptr<UserProfileData> LoadOrNew(const std::string& key) {
  auto stored = StoredRecords::Read<UserProfileData>(key);
  // A user without a stored record gets one in memory only; nothing reaches the store until it is
  // saved.
  if (!stored) return std::make_shared<UserProfileData>(key);
  stored->soName = key;  // the key it was found under is its key, whatever the bytes say
  return stored;
}
}  // namespace

void UserProfileData::DeclareMembers(platform::codec::Members<UserProfileData>& m) {
  m.Add("FriendsList", &UserProfileData::FriendsList)
      .Add("InboxMessages", &UserProfileData::InboxMessages)
      .Add("RecentPlayers", &UserProfileData::RecentPlayers)
      .Add("GameData", &UserProfileData::GameData)
      .Add("LastSaveDate", &UserProfileData::LastSaveDate)
      .Add("LastOnlineSaveDate", &UserProfileData::LastOnlineSaveDate)
      .Add("soName", &UserProfileData::soName);
}

std::shared_ptr<UserProfileData> UserProfileData::getInstance(const std::string& userId) {
  const std::string key = KeyOf(userId);
  auto& cached = Cached();
  if (cached && cached->soName == key) return cached;
  // Switching users writes the outgoing record first, since replacing the cache entry may drop its
  // last owner. LOW leaves its LastSaveDate as it was.
  if (cached) cached->Save(SavePriorityType::LOW);
  cached = LoadOrNew(key);
  return cached;
}

void UserProfileData::UpdateCurrentUserProfileData(const std::string& userId, std::shared_ptr<UserProfileData> record) {
  if (!record) return;
  Cached() = std::move(record);
  // If the adopted record has another user's key, getInstance saves it under that key and loads
  // this user's record in its place.
  getInstance(userId)->Save(SavePriorityType::LOW);
}

void UserProfileData::ClearCache() { Cached().reset(); }

void UserProfileData::TransferAccount(const std::string& fromId, std::shared_ptr<UserProfileData> dataForFromKey) {
  // Reads the store, not the cache, so changes to the cached record that were not yet saved do not
  // move.
  auto moved = StoredRecords::Read<UserProfileData>(KeyOf(fromId));
  if (!moved) return;
  for (const auto& friendInfo : moved->FriendsList)
    if (friendInfo) friendInfo->Registered = false;
  moved->soName = soName;
  moved->Write();
  if (dataForFromKey) {
    dataForFromKey->soName = KeyOf(fromId);
    dataForFromKey->Write();
  }
  // Makes the next getInstance read the records just written. It comes last because the cache may
  // hold the last reference to this very record.
  ClearCache();
}

bool UserProfileData::Save(std::int32_t priority) {
  if (priority == SavePriorityType::HIGH) LastSaveDate = platform::core::Clock::Current().DateMs();
  return Write();
}

bool UserProfileData::Write() {
  // A record without a key has no place in the store, so Save reports false for it too.
  if (soName.empty()) return false;
  // A non-owning handle: the encoder only reads the record.
  return StoredRecords::Write(soName, std::shared_ptr<UserProfileData>(std::shared_ptr<void>(), this));
}

}  // namespace vodurozarorezi::userprofile
