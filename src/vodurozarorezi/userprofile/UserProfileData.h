// The stored record of one user: friends, inbox, recent players, the game save and save dates.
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
