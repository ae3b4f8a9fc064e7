// MonsterInfo: its stored members and its level rows.
#include "vodurozarorezi/hedgewick/info/MonsterInfo.h"

#include "vodurozarorezi/hedgewick/info/detail/ConfigRows.h"

namespace vodurozarorezi::hedgewick::info {

// Lists the minion stats that the codec stores by name, and fills the level rows apart from them,
// from the configuration.
void MonsterInfo::DeclareMembers(platform::codec::Members<MonsterInfo>& m) {
  m.Add("Xp", &MonsterInfo::Xp)
      .Add("EnergyReward", &MonsterInfo::EnergyReward)
      .Add("DropRateRatio", &MonsterInfo::DropRateRatio);
}

// AssetTypeId must be set before this call, since it selects the rows; a kind without rows in the
// configuration ends with an empty list.
void MonsterInfo::LoadLevelsInfo(const platform::codec::XmlElement& configRoot) {
  MonsterLevelsInfo = detail::ReadMonsterLevels(configRoot, AssetTypeId);
}

}  // namespace vodurozarorezi::hedgewick::info
