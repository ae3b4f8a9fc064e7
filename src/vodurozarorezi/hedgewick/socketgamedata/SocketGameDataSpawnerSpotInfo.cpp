// SocketGameDataSpawnerSpotInfo: its stored members.
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataSpawnerSpotInfo.h"

namespace vodurozarorezi::hedgewick::socketgamedata {

// Binds one node's counters, flags and time to wire names that match the members. AllSpots holds
// nodes of this same type, so one declaration serves every depth of the tree; a leaf has an empty
// list. CurrentTime starts as NaN, so test it with isnan, not with ==.
void SocketGameDataSpawnerSpotInfo::DeclareMembers(platform::codec::Members<SocketGameDataSpawnerSpotInfo>& m) {
  m.Add("CurrentIndex", &SocketGameDataSpawnerSpotInfo::CurrentIndex)
      .Add("MonsterCount", &SocketGameDataSpawnerSpotInfo::MonsterCount)
      .Add("MonsterSpawn", &SocketGameDataSpawnerSpotInfo::MonsterSpawn)
      .Add("MonsterDied", &SocketGameDataSpawnerSpotInfo::MonsterDied)
      .Add("SpawnFinished", &SocketGameDataSpawnerSpotInfo::SpawnFinished)
      .Add("SpawnAllMonsterDied", &SocketGameDataSpawnerSpotInfo::SpawnAllMonsterDied)
      .Add("CurrentTime", &SocketGameDataSpawnerSpotInfo::CurrentTime)
      .Add("CurrentWaveIndex", &SocketGameDataSpawnerSpotInfo::CurrentWaveIndex)
      .Add("AllSpots", &SocketGameDataSpawnerSpotInfo::AllSpots);
}

}  // namespace vodurozarorezi::hedgewick::socketgamedata
