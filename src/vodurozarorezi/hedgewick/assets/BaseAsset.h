// The base of the asset bundles: one loader queue (QuillonAssetManager) owned by the bundle, the
// resolution rule, and the steps every bundle takes at the end of its load (skeleton factories
// from a skeleton JSON and an atlas, sounds handed to the sound registry, a trace for each
// required file that did not load). A disposed bundle does nothing further: its load stops, and
// no progress callback or frame-rate wait it started runs afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "vodurozarorezi/sounds/AeSound.h"
#include "vodurozarorezi/utils/QuillonAssetManager.h"

namespace vodurozarorezi::hedgewick::assets {

class BaseAsset : public platform::core::EventDispatcher {
 public:
  static inline const std::string COMPLETE = "complete";

  BaseAsset();
  ~BaseAsset() override;

  // Purges and disposes the manager and drops it; later calls do nothing. Bundles release what
  // they built, then call this.
  virtual void Dispose();
  bool IsDisposed() const { return disposed; }

  // The resolution folder of the device ("low" or "high") and the value that goes with it.
  static std::string Resolution();
  static double ByResolution(double low, double high);

 protected:
  // A factory over one skeleton JSON and one atlas of the manager, holding them as "skeleton"
  // and "texture". A missing file is traced by path and left out, so the factory exists but
  // builds nothing from it.
  struct Built {
    std::shared_ptr<platform::skeleton::SkeletonFactory> factory;
    std::shared_ptr<platform::skeleton::SkeletonData> skeleton;
    std::shared_ptr<platform::display::TextureAtlas> atlas;
  };
  Built MakeFactory(const std::string& skeletonName, const std::string& atlasName) const;
  // The skeleton data parsed from a JSON of the manager; null (traced by path) when it is
  // missing or not valid.
  std::shared_ptr<platform::skeleton::SkeletonData> ParseSkeleton(const std::string& skeletonName) const;
  // Enqueues a sound under its full path, extension included (the name it is registered under).
  void EnqueueSound(const std::string& path) const;
  // Registers a loaded sound (its name is its path) with the registry; a sound that did not
  // load is traced and not registered.
  bool RegisterSound(const std::string& path, const std::string& group, double volume,
                     std::optional<std::int32_t> timesToPlay = std::nullopt) const;
  static void TraceMissing(const std::string& path);

  // Wraps a callback so that it does nothing once this bundle is disposed or destroyed.
  std::function<void()> Guarded(std::function<void()> call);
  std::function<void(double)> Guarded(std::function<void(double)> call);
  // Calls `call` once the frame rate has settled (at the latest after maxTime seconds), unless
  // the bundle is disposed first.
  void WhenFrameRateSettled(std::function<void()> call, double maxTime = 5);

  std::shared_ptr<utils::QuillonAssetManager> assetManager;

 private:
  platform::core::Lifetime life;
  bool disposed = false;
};

}  // namespace vodurozarorezi::hedgewick::assets
