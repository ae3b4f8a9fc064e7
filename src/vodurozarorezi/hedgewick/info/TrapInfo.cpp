// TrapInfo: its stored members and its level rows.
#include "vodurozarorezi/hedgewick/info/TrapInfo.h"

#include "vodurozarorezi/hedgewick/info/detail/ConfigRows.h"

namespace vodurozarorezi::hedgewick::info {

void TrapInfo::DeclareMembers(platform::codec::Members<TrapInfo>& m) { m.Add("EnergyCost", &TrapInfo::EnergyCost); }

void TrapInfo::LoadLevelsInfo(const platform::codec::XmlElement& configRoot) {
  TrapLevelsInfo = detail::ReadTrapLevels(configRoot, AssetTypeId);
}

}  // namespace vodurozarorezi::hedgewick::info
