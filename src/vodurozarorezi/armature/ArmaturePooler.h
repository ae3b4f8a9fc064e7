// Reuse of light armatures by factory (identity) and armature name. The pool hands out a free
// entry when it has one, else builds a new one (always from the data "skeleton" and the atlas
// "texture"), gives what it builds an animation cache at 60 frames per second, pre-builds
// entries ahead of need, and disposes entries by their type label. The type is not part of the
// lookup: a free entry serves any request with its factory and name and keeps its own type.
//
// Armatures are shared: a holder that still has one after the pool disposed it holds a disposed
// armature whose display has left the tree; touching it is harmless.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/Armature.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "vodurozarorezi/armature/ArmatureCacheManager.h"
#include "vodurozarorezi/armature/PooledArmature.h"

namespace vodurozarorezi::armature {

class ArmaturePooler {
 public:
  static constexpr double CACHE_FRAME_RATE = 60;

  static ArmaturePooler* getInstance();

  // The first free entry of that factory and name, else a newly built one (nullptr when the
  // factory cannot build the name). It is returned as it was given back: not reset, not moved.
  std::shared_ptr<platform::skeleton::Armature> GetLightArmature(
      const std::shared_ptr<platform::skeleton::SkeletonFactory>& factory, const std::string& armatureName,
      const std::string& type = "", bool enableCacheIfNew = true);
  // Gives a handed-out armature back; false (and a trace) for one the pool did not hand out.
  // Its user takes it off the display and off the animation clock first.
  bool SetLightArmature(const std::shared_ptr<platform::skeleton::Armature>& armature);
  // Builds howMany free entries ahead of need.
  void CacheLightArmature(const std::shared_ptr<platform::skeleton::SkeletonFactory>& factory,
                          const std::string& armatureName, int howMany = 1, const std::string& type = "",
                          bool enableAnimationCache = true);
  // For each type in order: its handed-out entries, then its free ones, then its cache records.
  void Dispose(const std::vector<std::string>& types);
  void DisposeAll();

  // Whether the armature is one of the pool's entries, handed out or free: its holders do not
  // release it, the pool does.
  bool Holds(const platform::skeleton::Armature* armature) const;
  bool IsHandedOut(const platform::skeleton::Armature* armature) const;

  const std::vector<std::shared_ptr<PooledArmature>>& HandedOut() const { return handedOut; }
  const std::vector<std::shared_ptr<PooledArmature>>& Free() const { return free; }
  const std::vector<std::shared_ptr<ArmatureCacheManager>>& CacheRecords() const { return caches; }

 private:
  std::shared_ptr<PooledArmature> Build(const std::shared_ptr<platform::skeleton::SkeletonFactory>& factory,
                                        const std::string& armatureName, const std::string& type, bool cache);
  void CacheStep(const std::shared_ptr<platform::skeleton::SkeletonFactory>& factory, const std::string& armatureName,
                 platform::skeleton::Armature& armature, const std::string& type);

  std::vector<std::shared_ptr<PooledArmature>> handedOut;
  std::vector<std::shared_ptr<PooledArmature>> free;
  std::vector<std::shared_ptr<ArmatureCacheManager>> caches;
};

}  // namespace vodurozarorezi::armature
