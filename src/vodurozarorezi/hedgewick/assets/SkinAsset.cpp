// The hero skin bundle.
#include "vodurozarorezi/hedgewick/assets/SkinAsset.h"

#include "platform/core/Dispose.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"

namespace vodurozarorezi::hedgewick::assets {

using info::AssetTypeList;

// Loads one hero skin and builds its armature and sounds. The constructor enqueues the files on
// the bundle's own manager or on one it is given, and starts the load only in the first case.
// SkinLoaded then does the building, called by the bundle's own load or by the given manager's
// owner, and sends "complete". Dispose follows the same split in ownership.
SkinAsset::SkinAsset(std::int32_t skinId, std::shared_ptr<utils::QuillonAssetManager> newAssetManager)
    : SkinId(skinId) {
  if (newAssetManager) {
    assetManager->dispose();
    assetManager = std::move(newAssetManager);
    ownsManager = false;
  }
  auto name = skinId >= 0 ? AssetTypeList::GetAssetByName(static_cast<std::uint32_t>(skinId)) : std::nullopt;
  // The same name table serves the monster kinds in StageAsset, so finding a name is not enough:
  // the id must not exceed PLAYER_SANTA either.
  if (!name || skinId > static_cast<std::int32_t>(AssetTypeList::PLAYER_SANTA)) {
    platform::core::Trace("assets: no skin has the id " + std::to_string(skinId));
  } else {
    folder = BROTHERS_PATH + *name;
    platform::display::TextureOptions options = assetManager->DefaultOptions();
    options.scale = skinId == static_cast<std::int32_t>(AssetTypeList::PLAYER_DEFAULT) ? 0.83 : 0.77;
    options.format = platform::display::TextureFormat::Rgba4444;
    options.mipMapping = false;
    assetManager->EnqueueWithName(folder + "/texture.json", folder + "/texture", options);
    assetManager->EnqueueWithName(folder + "/texture.png", folder + "/texture", options);
    assetManager->EnqueueWithName(folder + "/skeleton.json", folder + "/skeleton");
    for (const std::string* sound :
         {&BROTHER_FOOTSTEP_URL, &BROTHER_ATTACKRANGE_URL, &BROTHER_ATTACKMELEE_HIT_URL, &BROTHER_ATTACKMELEE_MISS_URL})
      EnqueueSound(folder + *sound);
  }
  if (ownsManager) assetManager->loadQueue(Guarded([this](double ratio) { SkinLoaded(ratio); }));
}

SkinAsset::~SkinAsset() { SkinAsset::Dispose(); }

void SkinAsset::SkinLoaded(double ratio) {
  // Ratios below 1 are only progress, and the flag keeps a repeated 1 from building the skin
  // twice.
  if (ratio != 1 || IsDisposed() || built) return;
  built = true;
  if (!folder.empty()) {
    Built skin = MakeFactory(folder + "/skeleton", folder + "/texture");
    playerFactory = skin.factory;
    playerTexture = skin.atlas;
    playerSkeleton = skin.skeleton;
    if (playerSkeleton && playerTexture)
      playerArmature = playerFactory->BuildLightArmature("Bro", "skeleton", "texture");
    if (!playerArmature) TraceMissing(folder + "/skeleton.json (armature \"Bro\")");
    RegisterSound(folder + BROTHER_FOOTSTEP_URL, "SFX", 0.25, 0);
    for (const std::string* sound :
         {&BROTHER_ATTACKRANGE_URL, &BROTHER_ATTACKMELEE_HIT_URL, &BROTHER_ATTACKMELEE_MISS_URL})
      RegisterSound(folder + *sound, "SFX", 0.25, 1);
  } else {
    // An id without a skin still gets an empty factory and a "complete", so listeners are not left
    // waiting; only the armature stays null.
    playerFactory = std::make_shared<platform::skeleton::SkeletonFactory>();
  }
  DispatchEventWith(COMPLETE);
}

void SkinAsset::Dispose() {
  if (IsDisposed()) return;
  // The armature was built from the factory, so it is released first.
  armature::ArmatureRelease::Release(playerArmature);
  platform::core::DisposeAndReset(playerFactory);
  playerTexture.reset();
  playerSkeleton.reset();
  // A given manager and what it holds stay with its owner.
  if (!ownsManager) assetManager.reset();
  BaseAsset::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::assets
