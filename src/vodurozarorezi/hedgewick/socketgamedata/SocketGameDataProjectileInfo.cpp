// SocketGameDataProjectileInfo: its stored members.
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataProjectileInfo.h"

namespace vodurozarorezi::hedgewick::socketgamedata {

// Adds the flight values under two-letter names beside the inherited one-letter ones; both start
// as NaN, which compares unequal even to itself.
void SocketGameDataProjectileInfo::DeclareMembers(platform::codec::Members<SocketGameDataProjectileInfo>& m) {
  m.Add("aa", &SocketGameDataProjectileInfo::MaximumDistance).Add("bb", &SocketGameDataProjectileInfo::Angle);
}

}  // namespace vodurozarorezi::hedgewick::socketgamedata
