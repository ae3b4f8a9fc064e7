// MonsterInfo: its stored members.
#include "vodurozarorezi/hedgewick/info/MonsterInfo.h"

namespace vodurozarorezi::hedgewick::info {

void MonsterInfo::DeclareMembers(platform::codec::Members<MonsterInfo>& m) {
  m.Add("Xp", &MonsterInfo::Xp)
      .Add("EnergyReward", &MonsterInfo::EnergyReward)
      .Add("DropRateRatio", &MonsterInfo::DropRateRatio);
}

}  // namespace vodurozarorezi::hedgewick::info
