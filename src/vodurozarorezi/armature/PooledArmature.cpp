// Disposal of a pool entry.
#include "vodurozarorezi/armature/PooledArmature.h"

namespace vodurozarorezi::armature {

void PooledArmature::Dispose() {
  if (PoolerArmature) PoolerArmature->Dispose();
  if (PoolerLightArmature) PoolerLightArmature->Dispose();
  Factory.reset();
  PoolerArmature.reset();
  PoolerLightArmature.reset();
}

}  // namespace vodurozarorezi::armature
