// SocketGameDataDropInfo: its stored members.
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataDropInfo.h"

namespace vodurozarorezi::hedgewick::socketgamedata {

// Adds the amount under a two-letter name, which cannot collide with the one-letter names declared
// by the SocketGameDataInfo base.
void SocketGameDataDropInfo::DeclareMembers(platform::codec::Members<SocketGameDataDropInfo>& m) {
  m.Add("aa", &SocketGameDataDropInfo::Amount);
}

}  // namespace vodurozarorezi::hedgewick::socketgamedata
