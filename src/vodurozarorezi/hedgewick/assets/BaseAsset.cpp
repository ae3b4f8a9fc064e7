// The bundle base: manager, resolution rule, end-of-load helpers and guarded callbacks.
#include "vodurozarorezi/hedgewick/assets/BaseAsset.h"

#include "platform/core/Trace.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/utils/ScaleRatio.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::assets {

BaseAsset::BaseAsset() : assetManager(std::make_shared<utils::QuillonAssetManager>(1, false)) {
  assetManager->verbose = false;
}

// Ending the lifetime first silences the guarded callbacks before the manager goes. After Dispose
// the manager is already null, so it is released here only for a bundle destroyed without Dispose.
BaseAsset::~BaseAsset() {
  life.End();
  if (assetManager) assetManager->dispose();
}

void BaseAsset::Dispose() {
  if (disposed) return;
  // Set before anything is released, so a call that comes back in during the teardown returns at
  // once.
  disposed = true;
  life.End();
  if (assetManager) {
    assetManager->Purge();
    assetManager->dispose();
  }
  assetManager.reset();
  RemoveAllEventListeners();
}

BaseAsset::Built BaseAsset::MakeFactory(const std::string& skeletonName, const std::string& atlasName) const {
  Built built;
  built.factory = std::make_shared<platform::skeleton::SkeletonFactory>();
  // After Dispose there is no manager; the caller still gets a factory, with skeleton and atlas
  // null.
  if (!assetManager) return built;
  built.skeleton = ParseSkeleton(skeletonName);
  if (built.skeleton) built.factory->AddSkeletonData(built.skeleton, "skeleton");
  if (auto atlas = assetManager->GetTextureAtlas(atlasName)) {
    built.atlas = atlas;
    built.factory->AddTextureAtlas(atlas, "texture");
  } else {
    TraceMissing(atlasName + " (atlas image and description)");
  }
  return built;
}

std::shared_ptr<platform::skeleton::SkeletonData> BaseAsset::ParseSkeleton(const std::string& skeletonName) const {
  // A null manager is treated like a missing file. A file that loaded but does not parse gets its
  // own trace with the parser's message; callers see null either way.
  auto json = assetManager ? assetManager->GetObject(skeletonName) : nullptr;
  if (!json) {
    TraceMissing(skeletonName + ".json");
    return nullptr;
  }
  auto parsed = platform::skeleton::SkeletonData::Parse(*json);
  if (!parsed) {
    platform::core::Trace("assets: the skeleton '" + skeletonName + ".json' is not valid: " + parsed.Error().message);
    return nullptr;
  }
  return parsed.Value();
}

void BaseAsset::EnqueueSound(const std::string& path) const {
  // The path doubles as the asset name, which is how RegisterSound later finds the sound through
  // GetSound(path).
  if (assetManager) assetManager->EnqueueWithName(path, path);
}

bool BaseAsset::RegisterSound(const std::string& path, const std::string& group, double volume,
                              std::optional<std::int32_t> timesToPlay) const {
  auto sound = assetManager ? assetManager->GetSound(path) : nullptr;
  if (!sound) {
    TraceMissing(path);
    return false;
  }
  sounds::SoundParams params{{"sound", sound}, {"group", group}, {"volume", volume}};
  if (timesToPlay) params["timesToPlay"] = *timesToPlay;
  sounds::SoundManager::getInstance()->addSound(path, params);
  return true;
}

std::string BaseAsset::Resolution() { return utils::ScaleRatio::getInstance()->Resolution; }

double BaseAsset::ByResolution(double low, double high) {
  // Only an exact match with the low resolution picks the first value: ByResolution(0.5, 0.75)
  // gives 0.5 on low and 0.75 otherwise.
  return Resolution() == utils::ScaleRatio::RESOLUTION_LOW ? low : high;
}

void BaseAsset::TraceMissing(const std::string& path) { platform::core::Trace("assets: missing " + path); }

std::function<void()> BaseAsset::Guarded(std::function<void()> call) {
  return life.Guard([call = std::move(call)] {
    // An empty function is accepted; the check runs when the callback fires.
    if (call) call();
  });
}

std::function<void(double)> BaseAsset::Guarded(std::function<void(double)> call) {
  return life.Guard([call = std::move(call)](double ratio) {
    if (call) call(ratio);
  });
}

void BaseAsset::WhenFrameRateSettled(std::function<void()> call, double maxTime) {
  // The guard is put on before the call is handed over, so a wait that outlives the bundle ends in
  // a no-op.
  utils::Utils::CallFunctionWhenFPSNotLocked(Guarded(std::move(call)), maxTime);
}

}  // namespace vodurozarorezi::hedgewick::assets
