// SocketGameDataInfo: its stored members.
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataInfo.h"

namespace vodurozarorezi::hedgewick::socketgamedata {

// Binds the members of an object's state to short wire names. The names are independent of the C++
// identifiers, so a member can be renamed here freely, while changing a string breaks the exchange
// with a device that still uses the old one.
void SocketGameDataInfo::DeclareMembers(platform::codec::Members<SocketGameDataInfo>& m) {
  // Names must stay unique within this chain; x, y and a to p are taken, also for the records that
  // extend this one.
  m.Add("x", &SocketGameDataInfo::x)
      .Add("y", &SocketGameDataInfo::y)
      .Add("a", &SocketGameDataInfo::MovePath)
      .Add("b", &SocketGameDataInfo::TilePos)
      .Add("c", &SocketGameDataInfo::DestinationFinalPath)
      .Add("d", &SocketGameDataInfo::DestinationCurrentUnchangedTile)
      .Add("e", &SocketGameDataInfo::DestinationCurrentTile)
      .Add("f", &SocketGameDataInfo::DestinationCurrentPos)
      .Add("g", &SocketGameDataInfo::Id)
      .Add("h", &SocketGameDataInfo::OwnerId)
      .Add("i", &SocketGameDataInfo::AssetTypeId)
      .Add("j", &SocketGameDataInfo::TargetsHitInfo)
      .Add("k", &SocketGameDataInfo::Level)
      .Add("l", &SocketGameDataInfo::AttackTypeId)
      .Add("m", &SocketGameDataInfo::SpawnWaveIndex)
      .Add("n", &SocketGameDataInfo::SpawnSpotIndex)
      .Add("o", &SocketGameDataInfo::AttackInRange)
      .Add("p", &SocketGameDataInfo::FollowId);
}

}  // namespace vodurozarorezi::hedgewick::socketgamedata
