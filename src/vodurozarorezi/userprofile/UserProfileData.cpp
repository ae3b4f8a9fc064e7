// UserProfileData: its stored members.
#include "vodurozarorezi/userprofile/UserProfileData.h"

namespace vodurozarorezi::userprofile {

void UserProfileData::DeclareMembers(platform::codec::Members<UserProfileData>& m) {
  m.Add("FriendsList", &UserProfileData::FriendsList)
      .Add("InboxMessages", &UserProfileData::InboxMessages)
      .Add("RecentPlayers", &UserProfileData::RecentPlayers)
      .Add("GameData", &UserProfileData::GameData)
      .Add("LastSaveDate", &UserProfileData::LastSaveDate)
      .Add("LastOnlineSaveDate", &UserProfileData::LastOnlineSaveDate)
      .Add("soName", &UserProfileData::soName);
}

}  // namespace vodurozarorezi::userprofile
