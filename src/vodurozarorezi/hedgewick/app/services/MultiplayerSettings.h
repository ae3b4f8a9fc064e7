// The description of the running or coming game: the players list (the local player first),
// whether it is online, whether this device is host, the room and whether it came from a
// private room.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "vodurozarorezi/hedgewick/app/services/MatchMakingResult.h"
#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"

namespace vodurozarorezi::hedgewick::app::services {

class MultiplayerSettings {
 public:
  static inline std::vector<std::shared_ptr<info::PlayerInfo>> AllPlayersInfo;
  static inline bool OnlineGame = false;
  static inline bool IsHost = true;
  static inline bool IsFriendInviteGame = false;
  static inline std::optional<MatchMakingResult> RoomInfo;

  static void ResetPlayers() { AllPlayersInfo.clear(); }
  // Appends a player not yet listed (by user id) with its index as position, or updates the
  // listed one's position and asset type.
  static void AddPlayer(const std::shared_ptr<info::PlayerInfo>& player);
  // Back to the start values (tests).
  static void Reset();
};

}  // namespace vodurozarorezi::hedgewick::app::services
