// Lookups of skeleton data and its shared pose caches.
#include "platform/skeleton/SkeletonData.h"

#include "platform/skeleton/AnimationCache.h"

namespace platform::skeleton {

// Linear search by exact name. The parser also runs it on the partly filled list, where -1 means
// the bone is not defined so far.
int ArmatureData::BoneIndex(std::string_view boneName) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == boneName) return static_cast<int>(i);
  return -1;
}

int ArmatureData::SlotIndex(std::string_view slotName) const {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == slotName) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<const AnimationData> ArmatureData::Animation(std::string_view animationName) const {
  for (const auto& a : animations)
    if (a->name == animationName) return a;
  return nullptr;
}

SkeletonData::SkeletonData(std::vector<std::shared_ptr<const ArmatureData>> list) : armatures(std::move(list)) {}

SkeletonData::~SkeletonData() = default;

std::shared_ptr<const ArmatureData> SkeletonData::Armature(std::string_view name) const {
  for (const auto& a : armatures)
    if (a->name == name) return a;
  return nullptr;
}

std::vector<std::string> SkeletonData::ArmatureNames() const {
  std::vector<std::string> names;
  for (const auto& a : armatures) names.push_back(a->name);
  return names;
}

// Rates are compared exactly, so 24 and 24.5 get separate caches, while a repeated request gets
// the same object back.
std::shared_ptr<AnimationCache> SkeletonData::Cache(const std::string& armatureName, double frameRate) {
  for (const CacheEntry& e : caches)
    if (e.armature == armatureName && e.frameRate == frameRate) return e.cache;
  auto data = Armature(armatureName);
  // An unknown armature adds no entry, so failed requests do not grow the list.
  if (!data) return nullptr;
  auto cache = std::make_shared<AnimationCache>(data, frameRate);
  // The entry shares ownership, so a cache stays alive between requests even when no armature
  // holds it.
  caches.push_back({armatureName, frameRate, cache});
  return cache;
}

}  // namespace platform::skeleton
