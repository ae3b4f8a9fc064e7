// SocketGameDataHitInfo: its stored members.
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataHitInfo.h"

namespace vodurozarorezi::hedgewick::socketgamedata {

// Ties the target's id and its going position to three-letter wire names; the position is a shared
// pointer and is null until set.
void SocketGameDataHitInfo::DeclareMembers(platform::codec::Members<SocketGameDataHitInfo>& m) {
  m.Add("aaa", &SocketGameDataHitInfo::TargetId).Add("bbb", &SocketGameDataHitInfo::UnderAttackGoingPosition);
}

}  // namespace vodurozarorezi::hedgewick::socketgamedata
