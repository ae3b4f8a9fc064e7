// Counting the widgets that share an armature.
#include "vodurozarorezi/hedgewick/interfaces/components/SharedArmature.h"

#include <map>

namespace vodurozarorezi::hedgewick::interfaces::components {

namespace {
// Counts holders per armature address in one process-wide map. Hold adds one, and Release takes
// one off and disposes the armature when none remain.
std::map<const platform::skeleton::Armature*, int>& Counts() {
  static std::map<const platform::skeleton::Armature*, int> counts;
  return counts;
}
}  // namespace

void SharedArmature::Hold(const platform::skeleton::Armature* armature) {
  if (armature) ++Counts()[armature];
}

bool SharedArmature::Release(const std::shared_ptr<platform::skeleton::Armature>& armature) {
  if (!armature) return false;
  auto it = Counts().find(armature.get());
  // With two holders the first call goes from 2 to 1 and returns false; the second reaches 0 and
  // disposes. An armature that was never held is disposed at once.
  if (it != Counts().end() && --it->second > 0) return false;
  // The key is a bare address, which a later armature may reuse, so no old count may stay behind.
  if (it != Counts().end()) Counts().erase(it);
  if (const auto& display = armature->Display()) display->RemoveFromParent();
  armature->Dispose();
  return true;
}

int SharedArmature::Holders(const platform::skeleton::Armature* armature) {
  auto it = Counts().find(armature);
  return it == Counts().end() ? 0 : it->second;
}

}  // namespace vodurozarorezi::hedgewick::interfaces::components
