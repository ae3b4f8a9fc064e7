// Placing a shared picture on a bone.
#include "vodurozarorezi/hedgewick/interfaces/components/BonePicture.h"

#include "platform/core/Dispose.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/components/SharedTextures.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

// Lays a cached texture over a bone and keeps count of its use. Show fits an image to the bone's
// box, hides the bone and takes one use of the name, and Release gives that use back. The bone is
// held weakly, so this object never keeps it alive.
BonePicture::BonePicture(std::weak_ptr<platform::skeleton::Bone> pictureBone, std::string fit)
    : bone(std::move(pictureBone)), fitType(std::move(fit)) {}

BonePicture::~BonePicture() { Release(); }

bool BonePicture::Show(const std::string& cacheName, const std::shared_ptr<platform::display::Texture>& texture) {
  auto target = bone.lock();
  auto* armature = target ? target->GetArmature() : nullptr;
  // These tests come before Release, so a failed call leaves the earlier picture in place.
  if (!texture || !armature || armature->IsDisposed()) return false;
  Release();
  const auto box = utils::BoneTitle::BoxOfBone(*target);
  image = std::make_shared<platform::display::Image>(texture);
  // Fitted from the texture's own size into the bone picture's box.
  armature::ArmatureUtils::AddObjectAtPlaceHolder(
      image, *target, fitType, false, box, platform::display::Rectangle{0, 0, texture->Width(), texture->Height()});
  buttons::ArmatureBones::Show(*armature, target->Name(), false);
  // The name is kept so that Release gives back the same use that is taken here.
  usedName = cacheName;
  SharedTextures::Use(usedName);
  return true;
}

void BonePicture::Release() {
  platform::core::DetachAndDispose(image);
  // An empty name means no use is held, so repeated calls give it back only once. The bone stays
  // hidden afterwards.
  if (!usedName.empty()) {
    SharedTextures::Release(usedName);
    usedName.clear();
  }
}

}  // namespace vodurozarorezi::hedgewick::interfaces::components
