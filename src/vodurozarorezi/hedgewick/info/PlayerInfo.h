// The hero of one player in a stage or match: the stats, who plays and the player's match state.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "vodurozarorezi/hedgewick/attributes/PlayerAttributes.h"
#include "vodurozarorezi/hedgewick/info/InfoBase.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/PlayerScoreInfo.h"
#include "vodurozarorezi/users/UserInfo.h"

namespace vodurozarorezi::hedgewick::info {

// Holds one player's hero as a stored record: on top of the base stats it keeps the ready flags,
// the season numbers, the chosen traps and the match energy. The user, attributes and score are
// separate shared records.
class PlayerInfo : public platform::codec::Record<PlayerInfo, InfoBase> {
 public:
  static constexpr std::int32_t NUM_OF_TRAP = 5;

  bool PlayerReady = false;
  bool PlayerRetryReady = false;
  bool PlayerInviteReady = false;
  std::int32_t PlayerPosition = 0;
  std::int32_t PlayerMaxSeason = 0;
  std::int32_t PlayerSelectedSeason = 0;
  // This pointer, Attributes and PlayerScore start null, so a fresh record must be given them
  // before they are read through.
  std::shared_ptr<users::UserInfo> InfoUser;
  std::shared_ptr<attributes::PlayerAttributes> Attributes;
  // Starts as NUM_OF_TRAP zeros, so indexes 0 to 4 exist from the start.
  std::vector<std::int32_t> TrapList = std::vector<std::int32_t>(NUM_OF_TRAP, 0);
  std::int32_t Energy = 0;
  std::int32_t MaxEnergy = 0;
  std::shared_ptr<interfaces::panels::enstagepanel::PlayerScoreInfo> PlayerScore;

  static void DeclareMembers(platform::codec::Members<PlayerInfo>& m);
};

}  // namespace vodurozarorezi::hedgewick::info
