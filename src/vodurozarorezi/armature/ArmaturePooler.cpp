// Handing out, giving back, pre-building and disposing pooled light armatures.
#include "vodurozarorezi/armature/ArmaturePooler.h"

#include <algorithm>

#include "platform/core/Trace.h"

namespace vodurozarorezi::armature {

namespace {

using Entries = std::vector<std::shared_ptr<PooledArmature>>;

// Matches by address, and returns list.end() when no entry has the armature.
Entries::iterator FindArmature(Entries& list, const platform::skeleton::Armature* armature) {
  return std::find_if(list.begin(), list.end(),
                      [&](const auto& e) { return e->PoolerLightArmature.get() == armature; });
}

// Disposes and removes the entries that match, keeping the order of the others.
template <class List, class Pred>
void DisposeWhere(List& list, Pred matches) {
  // Matching entries leave the list before the first Dispose runs, so code called from there sees
  // a list without them and cannot upset the iteration. With [A, B, C] and a match on B, the list
  // becomes [A, C] and only then is B disposed.
  List gone;
  auto keep = std::stable_partition(list.begin(), list.end(), [&](const auto& e) { return !matches(*e); });
  gone.assign(keep, list.end());
  list.erase(keep, list.end());
  for (auto& e : gone) e->Dispose();
}

}  // namespace

// Made at the first call and kept until the program ends. The pointer is only lent: callers must
// not delete it.
ArmaturePooler* ArmaturePooler::getInstance() {
  static std::unique_ptr<ArmaturePooler> instance;
  if (!instance) instance = std::make_unique<ArmaturePooler>();
  return instance.get();
}

// Puts the new entry in neither list; the caller files it under handedOut or free. A null factory
// or a name the factory cannot build gives nullptr, and no cache record is made.
std::shared_ptr<PooledArmature> ArmaturePooler::Build(
    const std::shared_ptr<platform::skeleton::SkeletonFactory>& factory, const std::string& armatureName,
    const std::string& type, bool cache) {
  if (!factory) return nullptr;
  auto armature = factory->BuildLightArmature(armatureName, "skeleton", "texture");
  if (!armature) return nullptr;
  auto entry = std::make_shared<PooledArmature>();
  entry->Factory = factory;
  entry->ArmatureName = armatureName;
  entry->PoolerLightArmature = armature;
  entry->Type = type;
  if (cache) CacheStep(factory, armatureName, *armature, type);
  return entry;
}

// Every armature that comes here gets its animation cache enabled, but only the first of a factory
// and name leaves a record. That record keeps the first type: after builds with "a" and then "b",
// Dispose({"a"}) removes it and Dispose({"b"}) does not.
void ArmaturePooler::CacheStep(const std::shared_ptr<platform::skeleton::SkeletonFactory>& factory,
                               const std::string& armatureName, platform::skeleton::Armature& armature,
                               const std::string& type) {
  auto cache = armature.EnableAnimationCache(CACHE_FRAME_RATE);
  const bool known = std::any_of(caches.begin(), caches.end(), [&](const auto& c) {
    return c->Factory == factory && c->ArmatureName == armatureName;
  });
  if (known) return;
  auto record = std::make_shared<ArmatureCacheManager>();
  record->Factory = factory;
  record->ArmatureName = armatureName;
  record->Cache = std::move(cache);
  record->Type = type;
  caches.push_back(std::move(record));
}

std::shared_ptr<platform::skeleton::Armature> ArmaturePooler::GetLightArmature(
    const std::shared_ptr<platform::skeleton::SkeletonFactory>& factory, const std::string& armatureName,
    const std::string& type, bool enableCacheIfNew) {
  // Entries are given back at the end of the list and searched from the front, so among equal ones
  // the entry that has been free longest goes out first.
  auto it = std::find_if(free.begin(), free.end(),
                         [&](const auto& e) { return e->Factory == factory && e->ArmatureName == armatureName; });
  if (it != free.end()) {
    // The pointer is copied before the erase, which destroys the element the iterator refers to.
    auto entry = *it;
    free.erase(it);
    handedOut.push_back(entry);
    return entry->PoolerLightArmature;
  }
  auto entry = Build(factory, armatureName, type, enableCacheIfNew);
  if (!entry) return nullptr;
  handedOut.push_back(entry);
  return entry->PoolerLightArmature;
}

// Moves the entry from handedOut to free. Giving the same armature back twice fails the second
// time, because it is no longer in handedOut; this keeps an entry from standing in free twice and
// being handed to two users.
bool ArmaturePooler::SetLightArmature(const std::shared_ptr<platform::skeleton::Armature>& armature) {
  auto it = FindArmature(handedOut, armature.get());
  if (!armature || it == handedOut.end()) {
    platform::core::Trace("armature: SetLightArmature() of an armature the pool did not hand out: " +
                          (armature ? armature->Name() : std::string("none")));
    return false;
  }
  auto entry = *it;
  handedOut.erase(it);
  free.push_back(std::move(entry));
  return true;
}

void ArmaturePooler::CacheLightArmature(const std::shared_ptr<platform::skeleton::SkeletonFactory>& factory,
                                        const std::string& armatureName, int howMany, const std::string& type,
                                        bool enableAnimationCache) {
  // Adds howMany entries whatever is already free; zero or a negative number adds none. The first
  // failed build ends the loop, and the entries built before it stay.
  for (int i = 0; i < howMany; ++i) {
    auto entry = Build(factory, armatureName, type, enableAnimationCache);
    if (!entry) return;
    free.push_back(std::move(entry));
  }
}

// The label must match exactly, and "" selects the entries made without a type. A type listed
// twice finds nothing the second time.
void ArmaturePooler::Dispose(const std::vector<std::string>& types) {
  for (const std::string& type : types) {
    auto ofType = [&](const auto& e) { return e.Type == type; };
    DisposeWhere(handedOut, ofType);
    DisposeWhere(free, ofType);
    DisposeWhere(caches, ofType);
  }
}

void ArmaturePooler::DisposeAll() {
  auto all = [](const auto&) { return true; };
  DisposeWhere(handedOut, all);
  DisposeWhere(free, all);
  DisposeWhere(caches, all);
}

// Compares addresses only and never looks into the armature. A null pointer is held by no one.
bool ArmaturePooler::Holds(const platform::skeleton::Armature* armature) const {
  return armature != nullptr && (IsHandedOut(armature) || std::any_of(free.begin(), free.end(), [&](const auto& e) {
                                   return e->PoolerLightArmature.get() == armature;
                                 }));
}

// Narrower than Holds: an entry waiting in free gives false here.
bool ArmaturePooler::IsHandedOut(const platform::skeleton::Armature* armature) const {
  return armature != nullptr && std::any_of(handedOut.begin(), handedOut.end(),
                                            [&](const auto& e) { return e->PoolerLightArmature.get() == armature; });
}

}  // namespace vodurozarorezi::armature
