// TrapAttributes: its stored members and its availability.
#include "vodurozarorezi/hedgewick/attributes/TrapAttributes.h"

namespace vodurozarorezi::hedgewick::attributes {

namespace {
// A function-local static is built at its first use, so the source can be installed or asked
// whatever the initialisation order of other statics.
TrapAttributes::Availability& Source() {
  static TrapAttributes::Availability source;
  return source;
}
}  // namespace

void TrapAttributes::SetAvailabilitySource(Availability source) { Source() = std::move(source); }

// Calling an empty std::function throws, so the first test makes the answer false until a source
// is installed.
bool TrapAttributes::IsAvailable() const { return Source() && Source()(TrapId); }

void TrapAttributes::DeclareMembers(platform::codec::Members<TrapAttributes>& m) {
  m.Add("TrapId", &TrapAttributes::TrapId).Add("TrapLvl", &TrapAttributes::TrapLvl);
}

}  // namespace vodurozarorezi::hedgewick::attributes
