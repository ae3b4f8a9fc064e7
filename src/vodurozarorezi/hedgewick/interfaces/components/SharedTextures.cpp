// Use counts over the named texture store.
#include "vodurozarorezi/hedgewick/interfaces/components/SharedTextures.h"

#include <map>

#include "vodurozarorezi/hedgewick/interfaces/components/ComponentServices.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

namespace {
// Keeps a use count per texture name beside the store that ComponentServices supplies. Get and
// Offer touch only the store, while Use and Release move the count, and the last Release removes
// the texture. The store is asked for anew on each call, so a hook wired or replaced later takes
// effect.
std::map<std::string, int>& Counts() {
  static std::map<std::string, int> counts;
  return counts;
}
std::shared_ptr<platform::loader::AssetManager> Cache() {
  auto& cache = ComponentServices::Current().TextureCache;
  return cache ? cache() : nullptr;
}
}  // namespace

std::shared_ptr<platform::display::Texture> SharedTextures::Get(const std::string& name) {
  auto cache = Cache();
  return cache ? cache->GetTexture(name) : nullptr;
}

std::shared_ptr<platform::display::Texture> SharedTextures::Offer(const std::string& name,
                                                                  std::shared_ptr<platform::display::Texture> texture) {
  auto cache = Cache();
  if (!cache) return texture;
  // The first texture under a name stays, since pictures may already show it; callers must go on
  // with the returned one.
  if (auto cached = cache->GetTexture(name)) return cached;
  cache->AddTexture(name, texture);
  return texture;
}

void SharedTextures::Use(const std::string& name) { ++Counts()[name]; }

void SharedTextures::Release(const std::string& name) {
  auto it = Counts().find(name);
  // A name without a recorded use is left in the store, so an unmatched Release removes nothing.
  if (it == Counts().end()) return;
  if (--it->second > 0) return;
  Counts().erase(it);
  if (auto cache = Cache()) cache->RemoveTexture(name, true);
}

int SharedTextures::Users(const std::string& name) {
  auto it = Counts().find(name);
  return it == Counts().end() ? 0 : it->second;
}

}  // namespace vodurozarorezi::hedgewick::interfaces::components
