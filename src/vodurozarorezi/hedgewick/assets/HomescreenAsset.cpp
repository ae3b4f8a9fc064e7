// The home screen's bundle.
#include "vodurozarorezi/hedgewick/assets/HomescreenAsset.h"

#include "platform/core/Dispose.h"
#include "vodurozarorezi/sounds/SoundManager.h"

namespace vodurozarorezi::hedgewick::assets {
namespace {

// Loads the home screen's atlas, skeleton and sounds in one queue and turns them into a skeleton
// factory and registered sounds. Load enqueues the files and starts the queue; when its ratio
// reaches 1, Loaded builds the factory, registers the sounds and sends "complete" once the frame
// rate has settled. Dispose removes exactly the sounds that Loaded noted as registered.
struct HomeSound {
  const std::string* path;
  const char* group;
};

const std::array<HomeSound, 6> SOUNDS{{
    {&HomescreenAsset::TRANSITION_UP, "SFX"},
    {&HomescreenAsset::BOOM_01, "SFX"},
    {&HomescreenAsset::BOOM_02, "SFX"},
    {&HomescreenAsset::BRO_SOUND_01, "SFX"},
    {&HomescreenAsset::BRO_SOUND_02, "SFX"},
    {&HomescreenAsset::MUSIC, "Music"},
}};

const std::string SKELETON = HomescreenAsset::HOMESCREEN_PATH + "skeleton";

std::string AtlasName() { return HomescreenAsset::HOMESCREEN_PATH + BaseAsset::Resolution() + "/texture"; }

}  // namespace

HomescreenAsset::~HomescreenAsset() { HomescreenAsset::Dispose(); }

void HomescreenAsset::Load() {
  // The flag is set before anything is enqueued, so a second call, or one after Dispose, does
  // nothing.
  if (IsDisposed() || loadStarted) return;
  loadStarted = true;
  platform::display::TextureOptions options = assetManager->DefaultOptions();
  options.scale = ByResolution(0.49, 1.42);
  options.mipMapping = false;
  const std::string atlas = AtlasName();
  // Image and description share one name, which Loaded passes to MakeFactory to find the pair.
  assetManager->EnqueueWithName(atlas + ".atf", atlas, options);
  assetManager->EnqueueWithName(atlas + ".json", atlas, options);
  assetManager->EnqueueWithName(SKELETON + ".json", SKELETON);
  for (const HomeSound& sound : SOUNDS) EnqueueSound(*sound.path);
  assetManager->loadQueue(Guarded([this](double ratio) {
    if (ratio == 1) Loaded();
  }));
}

void HomescreenAsset::Loaded() {
  factory = MakeFactory(SKELETON, AtlasName()).factory;
  // Dispose removes the paths kept here, so a sound whose registration returned false is left
  // alone.
  for (const HomeSound& sound : SOUNDS)
    if (RegisterSound(*sound.path, sound.group, 1)) registered.push_back(*sound.path);
  WhenFrameRateSettled([this] { DispatchEventWith(COMPLETE); });
}

void HomescreenAsset::Dispose() {
  if (IsDisposed()) return;
  platform::core::DisposeAndReset(factory);
  auto* registry = sounds::SoundManager::getInstance();
  for (const std::string& path : registered) registry->removeSound(path);
  registered.clear();
  BaseAsset::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::assets
