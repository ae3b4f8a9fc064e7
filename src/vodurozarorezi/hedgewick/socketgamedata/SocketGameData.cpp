// SocketGameData: its stored members.
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameData.h"

namespace vodurozarorezi::hedgewick::socketgamedata {

// Maps each member to its wire name; the strings, not the C++ names, identify the fields, so
// sender and receiver must agree on them.
void SocketGameData::DeclareMembers(platform::codec::Members<SocketGameData>& m) {
  m.Add("a", &SocketGameData::DataTypeId).Add("b", &SocketGameData::RequestId).Add("c", &SocketGameData::GameDataInfo);
}

}  // namespace vodurozarorezi::hedgewick::socketgamedata
