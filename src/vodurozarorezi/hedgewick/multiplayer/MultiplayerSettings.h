// The description of the running or coming game: the players list (the local player first),
// whether it is online, whether this device is host, the room, whether it came from a private
// invitation, and the season last chosen for online play.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vodurozarorezi/hedgewick/app/services/MatchMakingResult.h"
#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"

namespace vodurozarorezi::hedgewick::multiplayer {

class MultiplayerSettings {
 public:
  static inline bool IsFriendInviteGame = false;
  static inline std::optional<app::services::MatchMakingResult> RoomInfo;
  static inline bool IsHost = false;
  static inline bool OnlineGame = false;
  static inline std::int32_t LastSelectedSeason = 0;
  static inline std::vector<std::shared_ptr<info::PlayerInfo>> AllPlayersInfo;

  // The first player whose user card has the id, or null.
  static std::shared_ptr<info::PlayerInfo> GetPlayerInfo(const std::string& userId);
  // Appends a player not yet listed (by user id), with its index as position when
  // createPosition; for a listed one copies only the new record's position and asset type.
  static void AddPlayer(const std::shared_ptr<info::PlayerInfo>& player, bool createPosition = true);
  static void ResetPlayers() { AllPlayersInfo.clear(); }
  // Removes the first player with the id; nothing when none has it.
  static void RemovePlayer(const std::string& userId);

  // Back to the start values (tests).
  static void Reset();
};

}  // namespace vodurozarorezi::hedgewick::multiplayer
