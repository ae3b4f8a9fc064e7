// UserInfo: its stored members.
#include "vodurozarorezi/users/UserInfo.h"

namespace vodurozarorezi::users {

// Binds nine fields to the names they are stored under, so renaming a C++ field leaves the stored
// name alone as long as the string here stays.
void UserInfo::DeclareMembers(platform::codec::Members<UserInfo>& m) {
  m.Add("Id", &UserInfo::Id)
      .Add("Name", &UserInfo::Name)
      .Add("Lvl", &UserInfo::Lvl)
      .Add("Currency", &UserInfo::Currency)
      .Add("Country", &UserInfo::Country)
      .Add("LastSeen", &UserInfo::LastSeen)
      .Add("Type", &UserInfo::Type)
      .Add("Registered", &UserInfo::Registered)
      .Add("Version", &UserInfo::Version);
}

}  // namespace vodurozarorezi::users
