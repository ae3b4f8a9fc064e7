// The bundle of one hero skin: its atlas ("bgraPacked4444", scale 0.83 for skin 0 and 0.77 for
// the others, at both resolutions), its skeleton and four hero sounds, from which it builds the
// hero armature "Bro". On its own manager it loads at once; on a manager it is given (the stage
// bundle's) it waits until that manager's owner has loaded and calls SkinLoaded with 1.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/TextureAtlas.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/hedgewick/assets/BaseAsset.h"

namespace vodurozarorezi::hedgewick::assets {

class SkinAsset : public BaseAsset {
 public:
  static inline const std::string BROTHERS_PATH = "assets/brothers/";
  static inline const std::string BROTHER_FOOTSTEP_URL = "/FootStep.mp3";
  static inline const std::string BROTHER_ATTACKRANGE_URL = "/AttackRange.mp3";
  static inline const std::string BROTHER_ATTACKMELEE_HIT_URL = "/AttackMeleeHit.mp3";
  static inline const std::string BROTHER_ATTACKMELEE_MISS_URL = "/AttackMeleeMiss.mp3";

  // Enqueues the skin's six files; an id without a name (outside 0 to 11) enqueues nothing and
  // leaves the armature null. With a manager given, the bundle rides on it and its owner loads.
  explicit SkinAsset(std::int32_t skinId, std::shared_ptr<utils::QuillonAssetManager> newAssetManager = nullptr);
  ~SkinAsset() override;

  // At the ratio 1: builds the factory, the armature "Bro" and the sounds, then sends "complete".
  void SkinLoaded(double ratio);
  // Releases the armature and the factory; its own manager is purged, a given one is left to its
  // owner. The four sounds stay registered.
  void Dispose() override;

  // The skin's folder, "assets/brothers/" followed by its name; empty for an id without one.
  const std::string& Folder() const { return folder; }

  std::int32_t SkinId;
  std::shared_ptr<platform::skeleton::SkeletonFactory> playerFactory;
  // Null when the skin's files are missing.
  std::shared_ptr<platform::skeleton::Armature> playerArmature;
  std::shared_ptr<platform::display::TextureAtlas> playerTexture;
  std::shared_ptr<platform::skeleton::SkeletonData> playerSkeleton;

 private:
  std::string folder;
  bool ownsManager = true;
  bool built = false;
};

}  // namespace vodurozarorezi::hedgewick::assets
