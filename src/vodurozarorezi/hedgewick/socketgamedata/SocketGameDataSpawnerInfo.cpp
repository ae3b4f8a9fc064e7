// SocketGameDataSpawnerInfo: its stored members.
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataSpawnerInfo.h"

namespace vodurozarorezi::hedgewick::socketgamedata {

// Binds the two wave counters to their full names but the node list to the short name "b", so the
// wire names here follow no single pattern.
void SocketGameDataSpawnerInfo::DeclareMembers(platform::codec::Members<SocketGameDataSpawnerInfo>& m) {
  m.Add("CurrentWaveIndex", &SocketGameDataSpawnerInfo::CurrentWaveIndex)
      .Add("TotalWaves", &SocketGameDataSpawnerInfo::TotalWaves)
      .Add("b", &SocketGameDataSpawnerInfo::AllSpots);
}

}  // namespace vodurozarorezi::hedgewick::socketgamedata
