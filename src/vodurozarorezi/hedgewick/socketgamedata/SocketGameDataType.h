// The message types of the in-stage exchange, and which of them leave at once rather than
// through the batcher.
#pragma once

#include <cstdint>

namespace vodurozarorezi::hedgewick::socketgamedata {

struct SocketGameDataType {
  static constexpr std::int32_t PLAYER_JOIN = 0;
  static constexpr std::int32_t PLAYER_INFO = 1;
  static constexpr std::int32_t PLAYER_LOADREADY = 2;
  static constexpr std::int32_t ALLPLAYER_LOADREADY = 3;
  static constexpr std::int32_t PLAYER_CHANGEHOST = 4;
  static constexpr std::int32_t PLAYER_SPAWNER_FINISH = 5;
  static constexpr std::int32_t REQUEST_ALLOBJECT = 50;
  static constexpr std::int32_t REQUEST_SPAWNER = 51;
  static constexpr std::int32_t UPDATE_OBJECT = 100;
  static constexpr std::int32_t ATTACK_OBJECT = 101;
  static constexpr std::int32_t FOLLOW_OBJECT = 102;
  static constexpr std::int32_t ARRIVED_OBJECT = 103;
  static constexpr std::int32_t PLAYER_ADDTRAP = 104;
  static constexpr std::int32_t PLAYER_TAKEOBJECT = 105;
  static constexpr std::int32_t PLAYER_ENDSTAGE = 106;
  static constexpr std::int32_t PLAYER_RETRY = 107;
  static constexpr std::int32_t PLAYER_LEAVEGAME = 108;
  static constexpr std::int32_t PLAYER_INVITE_HOST_READY = 109;
  static constexpr std::int32_t PLAYER_INVITE_READY = 110;
  static constexpr std::int32_t UPDATE_OBJECT_FROM_REQUEST = 111;
  static constexpr std::int32_t UPDATE_SPAWNER = 112;
  static constexpr std::int32_t DEATH_OBJECT = 113;
  static constexpr std::int32_t REVIVE_OBJECT = 114;
  static constexpr std::int32_t REVIVE_STARTED = 115;
  static constexpr std::int32_t REVIVE_ENDED = 116;
  static constexpr std::int32_t PING_HELPME = 200;

  // The join exchange, the load barrier, the object resync and the host hand-over go out as
  // frames of their own: the hand-over is sent as the device goes to the background, when a
  // batch might never leave.
  static constexpr bool IsSentAtOnce(std::int32_t type) {
    return type == PLAYER_JOIN || type == PLAYER_INFO || type == PLAYER_LOADREADY || type == ALLPLAYER_LOADREADY ||
           type == PLAYER_CHANGEHOST || type == UPDATE_OBJECT_FROM_REQUEST;
  }
};

}  // namespace vodurozarorezi::hedgewick::socketgamedata
