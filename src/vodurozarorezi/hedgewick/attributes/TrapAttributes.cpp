// TrapAttributes: its stored members.
#include "vodurozarorezi/hedgewick/attributes/TrapAttributes.h"

namespace vodurozarorezi::hedgewick::attributes {

void TrapAttributes::DeclareMembers(platform::codec::Members<TrapAttributes>& m) {
  m.Add("TrapId", &TrapAttributes::TrapId).Add("TrapLvl", &TrapAttributes::TrapLvl);
}

}  // namespace vodurozarorezi::hedgewick::attributes
