// One entry of the armature pool: the factory and name it was built from, its light armature
// and the type label it was built with.
#pragma once

#include <memory>
#include <string>

#include "platform/skeleton/Armature.h"
#include "platform/skeleton/SkeletonFactory.h"

namespace vodurozarorezi::armature {

class PooledArmature {
 public:
  std::shared_ptr<platform::skeleton::SkeletonFactory> Factory;
  std::string ArmatureName;
  std::shared_ptr<platform::skeleton::Armature> PoolerArmature;  // a full armature; the pool never fills it
  std::shared_ptr<platform::skeleton::Armature> PoolerLightArmature;
  std::string Type;

  // Disposes the armatures (their displays leave the tree) and drops everything.
  void Dispose();
};

}  // namespace vodurozarorezi::armature
