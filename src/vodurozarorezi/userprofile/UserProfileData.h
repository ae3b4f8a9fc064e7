// The stored record of one user: friends, inbox, recent players, the game save and save dates,
// reached through a one-entry cache keyed by user id.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "vodurozarorezi/userprofile/InboxMessage.h"
#include "vodurozarorezi/users/UserInfo.h"

namespace vodurozarorezi::userprofile {

class UserProfileData : public platform::codec::Record<UserProfileData> {
 public:
  static inline const std::string SO_NAME = "HedgewickSoUserProfileData_";

  // The store key; "" leaves it unset, as in a record being decoded.
  explicit UserProfileData(std::string key = {}) : soName(std::move(key)) {}

  static std::string KeyOf(const std::string& userId) { return SO_NAME + userId; }

  // The record of that user: the cached one when it has that key, else (after the cached record
  // of another user is saved with low priority) the stored one, else a new empty one.
  static std::shared_ptr<UserProfileData> getInstance(const std::string& userId);
  // Makes the record the cached one, then saves the user's record (through the cache rule) with
  // low priority.
  static void UpdateCurrentUserProfileData(const std::string& userId, std::shared_ptr<UserProfileData> record);
  // Forgets the cached record without saving it.
  static void ClearCache();

  // Moves the record stored under fromId's key to this record's key (its friends unregistered)
  // and stores `dataForFromKey` under fromId's key; nothing when fromId has no stored record.
  void TransferAccount(const std::string& fromId, std::shared_ptr<UserProfileData> dataForFromKey = nullptr);
  // High priority (1) stamps LastSaveDate first; every priority writes the record under soName.
  bool Save(std::int32_t priority);
  // Writes the record as it is.
  bool Write();

  std::vector<std::shared_ptr<users::UserInfo>> FriendsList;
  std::vector<std::shared_ptr<InboxMessage>> InboxMessages;
  std::vector<std::shared_ptr<users::UserInfo>> RecentPlayers;
  std::shared_ptr<platform::codec::RecordBase> GameData;
  double LastSaveDate = 0;
  double LastOnlineSaveDate = 0;
  std::string soName;

  static void DeclareMembers(platform::codec::Members<UserProfileData>& m);
};

}  // namespace vodurozarorezi::userprofile
