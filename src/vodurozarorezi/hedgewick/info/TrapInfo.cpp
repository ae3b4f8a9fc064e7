// TrapInfo: its stored members.
#include "vodurozarorezi/hedgewick/info/TrapInfo.h"

namespace vodurozarorezi::hedgewick::info {

void TrapInfo::DeclareMembers(platform::codec::Members<TrapInfo>& m) { m.Add("EnergyCost", &TrapInfo::EnergyCost); }

}  // namespace vodurozarorezi::hedgewick::info
