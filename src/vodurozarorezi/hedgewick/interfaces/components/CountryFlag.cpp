// The flag: the code check, the cache and the private loader.
#include "vodurozarorezi/hedgewick/interfaces/components/CountryFlag.h"

#include "platform/core/Trace.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/hedgewick/interfaces/components/SharedTextures.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

// Puts a country's flag on a bone. The constructor normalises the code and shows the shared
// texture at once if the cache has it; otherwise it starts a private loader for the one file, and
// Loaded runs when the ratio reaches 1. Loaded offers the texture to the cache, retires the loader
// and shows the picture. Dispose ends the life watch first, so a late progress callback no longer
// touches the flag.
std::string CountryFlag::NormalizedCode(const std::string& countryCode) {
  if (countryCode.size() != 2) return UNKNOWN;
  std::string upper;
  for (char c : countryCode) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return UNKNOWN;
    upper += c;
  }
  return upper;
}

CountryFlag::CountryFlag(const std::string& countryCode, std::shared_ptr<platform::skeleton::Bone> bone)
    : code(NormalizedCode(countryCode)),
      cacheName(CacheName(code)),
      picture(bone, armature::ArmatureUtils::FIT_CENTER) {
  if (code == UNKNOWN && !countryCode.empty() && countryCode != UNKNOWN)
    platform::core::Trace("components: an unrecognised country code shows the " + UNKNOWN + " flag");
  if (auto cached = SharedTextures::Get(cacheName)) {
    picture.Show(cacheName, cached);
    return;
  }
  std::string path = FilePath(code);
  // A well-formed code without a file borrows the XX picture but keeps its own cache name: "zz"
  // becomes ZZ, loads assets/flags/XX.png and is offered to the cache as flag_ZZ.
  if (utils::Utils::GetFilePath(path, true).empty()) path = FilePath(UNKNOWN);
  loader = std::make_shared<utils::QuillonAssetManager>(1, false);
  loader->verbose = false;
  loader->EnqueueWithName(path, cacheName);
  const auto alive = life.GetWatch();
  loader->LoadQueue([this, alive](double ratio) {
    if (ratio >= 1 && alive) Loaded();
  });
}

CountryFlag::~CountryFlag() { Dispose(); }

void CountryFlag::Loaded() {
  auto loaded = loader ? loader->GetTexture(cacheName) : nullptr;
  // Another flag of the same country may have filled the cache during the load; its texture then
  // wins over the one just loaded.
  auto cached = SharedTextures::Get(cacheName);
  if (!cached && loaded) cached = SharedTextures::Offer(cacheName, loaded);
  DropLoader();
  if (cached) picture.Show(cacheName, cached);
}

void CountryFlag::DropLoader() {
  if (!loader) return;
  // The loader calls back from inside its own pump: it goes at the next frame (what it holds
  // and the cache did not take goes with it).
  if (auto* juggler = platform::tween::Juggler::getInstance()) {
    // The closure owns the loader and does not capture the flag, so the flag may be destroyed
    // before it runs. The move leaves loader null, so Loading() turns false at once.
    juggler->DelayCall([held = std::move(loader)] { held->dispose(); }, 0);
  } else {
    retired = std::move(loader);
  }
}

void CountryFlag::Dispose() {
  life.End();
  if (loader) {
    loader->PurgeQueue();
    loader->dispose();
    loader.reset();
  }
  if (retired) retired->dispose();
  retired.reset();
  picture.Release();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::components
