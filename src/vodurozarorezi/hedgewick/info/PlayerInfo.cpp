// PlayerInfo: its stored members.
#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"

namespace vodurozarorezi::hedgewick::info {

// Ties each field the hero record declares to the name the codec stores it under, the nested user,
// attributes and score records included. A field added to the class but not listed here would stay
// at its default in a copy.
void PlayerInfo::DeclareMembers(platform::codec::Members<PlayerInfo>& m) {
  m.Add("PlayerReady", &PlayerInfo::PlayerReady)
      .Add("PlayerRetryReady", &PlayerInfo::PlayerRetryReady)
      .Add("PlayerInviteReady", &PlayerInfo::PlayerInviteReady)
      .Add("PlayerPosition", &PlayerInfo::PlayerPosition)
      .Add("PlayerMaxSeason", &PlayerInfo::PlayerMaxSeason)
      .Add("PlayerSelectedSeason", &PlayerInfo::PlayerSelectedSeason)
      .Add("InfoUser", &PlayerInfo::InfoUser)
      .Add("Attributes", &PlayerInfo::Attributes)
      .Add("TrapList", &PlayerInfo::TrapList)
      .Add("Energy", &PlayerInfo::Energy)
      .Add("MaxEnergy", &PlayerInfo::MaxEnergy)
      .Add("PlayerScore", &PlayerInfo::PlayerScore);
}

}  // namespace vodurozarorezi::hedgewick::info
