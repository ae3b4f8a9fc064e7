// The public card of a user (the player, a friend, a recent player, a peer), stored in friend lists
// and sent to peers.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"

namespace vodurozarorezi::users {

class UserInfo : public platform::codec::Record<UserInfo> {
 public:
  std::string Id;
  std::string Name;
  std::int32_t Lvl = 1;
  std::int32_t Currency = 0;
  std::string Country;
  std::string LastSeen;
  std::int32_t Type = 0;
  bool Registered = false;
  double Version = std::numeric_limits<double>::quiet_NaN();

  static void DeclareMembers(platform::codec::Members<UserInfo>& m);
};

}  // namespace vodurozarorezi::users
