// One animation-cache record of the armature pool: the factory and armature name whose cache it
// records, the runtime's cache object and the type label it was made with.
#pragma once

#include <memory>
#include <string>

#include "platform/skeleton/AnimationCache.h"
#include "platform/skeleton/SkeletonFactory.h"

namespace vodurozarorezi::armature {

class ArmatureCacheManager {
 public:
  std::shared_ptr<platform::skeleton::SkeletonFactory> Factory;
  std::string ArmatureName;
  std::shared_ptr<platform::skeleton::AnimationCache> Cache;
  std::string Type;

  // Drops the cache and the factory; the cache itself stays with the armatures that use it.
  void Dispose() {
    Cache.reset();
    Factory.reset();
  }
};

}  // namespace vodurozarorezi::armature
