// The types of control blocks, as both ends of a link write them in a block's "Type".
#pragma once

#include <cstdint>

namespace vodurozarorezi::socketwire {

struct BlockType {
  static constexpr std::int32_t Undefined = 0;
  static constexpr std::int32_t SignIn = 1;
  static constexpr std::int32_t Disconnect = 2;
  static constexpr std::int32_t CreateRoom = 3;
  static constexpr std::int32_t JoinRoom = 4;
  static constexpr std::int32_t KillRoom = 5;
  static constexpr std::int32_t SendGameData = 6;
  static constexpr std::int32_t NotifyDisconnect = 7;
  static constexpr std::int32_t NotifyPlayerJoined = 8;
  static constexpr std::int32_t NotifyPlayerLinkIssue = 9;
  static constexpr std::int32_t NotifyInboxMessage = 10;
  static constexpr std::int32_t KeepAlive = 97;
  static constexpr std::int32_t HealthCheck = 98;
  static constexpr std::int32_t GeneralError = 99;
};

}  // namespace vodurozarorezi::socketwire
