// The players list operations.
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"

#include <algorithm>

namespace vodurozarorezi::hedgewick::multiplayer {

namespace {

// An empty list slot or a player without a user card never matches, so neither can be found or
// removed by id.
bool HasId(const std::shared_ptr<info::PlayerInfo>& p, const std::string& userId) {
  return p && p->InfoUser && p->InfoUser->Id == userId;
}

// A player without a card yields the empty id, which HasId matches only against a card whose id is
// empty too.
std::string IdOf(const info::PlayerInfo& p) { return p.InfoUser ? p.InfoUser->Id : std::string(); }

}  // namespace

std::shared_ptr<info::PlayerInfo> MultiplayerSettings::GetPlayerInfo(const std::string& userId) {
  const auto it =
      std::find_if(AllPlayersInfo.begin(), AllPlayersInfo.end(), [&userId](const auto& p) { return HasId(p, userId); });
  return it == AllPlayersInfo.end() ? nullptr : *it;
}

void MultiplayerSettings::AddPlayer(const std::shared_ptr<info::PlayerInfo>& player, bool createPosition) {
  if (!player) return;
  // A repeated join refreshes the listed record in place, so pointers others hold to it stay good;
  // its card and attributes are kept.
  if (auto listed = GetPlayerInfo(IdOf(*player))) {
    listed->PlayerPosition = player->PlayerPosition;
    listed->AssetTypeId = player->AssetTypeId;
    return;
  }
  // Taken before the push, so it equals the new player's index: 0 for the first, 1 for the second.
  if (createPosition) player->PlayerPosition = static_cast<std::int32_t>(AllPlayersInfo.size());
  AllPlayersInfo.push_back(player);
}

void MultiplayerSettings::RemovePlayer(const std::string& userId) {
  const auto it =
      std::find_if(AllPlayersInfo.begin(), AllPlayersInfo.end(), [&userId](const auto& p) { return HasId(p, userId); });
  // The players behind move up one slot but keep their PlayerPosition.
  if (it != AllPlayersInfo.end()) AllPlayersInfo.erase(it);
}

void MultiplayerSettings::Reset() {
  IsFriendInviteGame = false;
  RoomInfo.reset();
  IsHost = false;
  OnlineGame = false;
  LastSelectedSeason = 0;
  AllPlayersInfo.clear();
}

}  // namespace vodurozarorezi::hedgewick::multiplayer
