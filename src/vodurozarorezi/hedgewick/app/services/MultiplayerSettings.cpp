/*
 * Keeps the one shared players list free of duplicates: AddPlayer matches by user id, so a
 * repeated player refreshes its entry instead of lengthening the list, and Reset restores the
 * start values.
 */
#include "vodurozarorezi/hedgewick/app/services/MultiplayerSettings.h"

namespace vodurozarorezi::hedgewick::app::services {

namespace {
std::string IdOf(const info::PlayerInfo& p) { return p.InfoUser ? p.InfoUser->Id : std::string(); }
}  // namespace

void MultiplayerSettings::AddPlayer(const std::shared_ptr<info::PlayerInfo>& player) {
  if (!player) return;
  for (std::size_t i = 0; i < AllPlayersInfo.size(); ++i) {
    if (IdOf(*AllPlayersInfo[i]) == IdOf(*player)) {
      AllPlayersInfo[i]->PlayerPosition = static_cast<std::int32_t>(i);
      AllPlayersInfo[i]->AssetTypeId = player->AssetTypeId;
      return;
    }
  }
  // The size before the push is the new index: with two listed, the third gets position 2.
  player->PlayerPosition = static_cast<std::int32_t>(AllPlayersInfo.size());
  AllPlayersInfo.push_back(player);
}

void MultiplayerSettings::Reset() {
  AllPlayersInfo.clear();
  OnlineGame = false;
  IsHost = true;
  IsFriendInviteGame = false;
  RoomInfo.reset();
}

}  // namespace vodurozarorezi::hedgewick::app::services
