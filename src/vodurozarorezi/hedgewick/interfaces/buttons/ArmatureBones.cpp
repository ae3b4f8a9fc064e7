// Bone visibility posed at once.
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"

#include "platform/core/Trace.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {

// Finds bones by name to show, hide or remove them, and places display objects on placeholder
// bones. Show poses the armature right after setting the flag, because without a running clock the
// change would otherwise not be seen; Remove goes through Show for a light armature. A missing
// bone is tolerated by each lookup, but only Show reports it.
bool ArmatureBones::Show(platform::skeleton::Armature& armature, const std::string& boneName, bool visible) {
  auto bone = armature.GetBone(boneName);
  if (!bone) {
    platform::core::Trace("buttons: " + armature.Name() + " has no bone " + boneName);
    return false;
  }
  bone->visible = visible;
  armature.UpdatePose();
  return true;
}

bool ArmatureBones::IsShown(const platform::skeleton::Armature& armature, const std::string& boneName) {
  auto bone = armature.GetBone(boneName);
  return bone && bone->visible;
}

void ArmatureBones::Remove(platform::skeleton::Armature& armature, const std::string& boneName) {
  auto bone = armature.GetBone(boneName);
  if (!bone) return;
  if (armature.IsLight()) {
    Show(armature, boneName, false);
  } else {
    armature.RemoveBone(bone.get());
  }
}

void ArmatureBones::PlaceCentered(const std::shared_ptr<platform::display::DisplayObject>& object,
                                  platform::skeleton::Bone& placeholder, bool removePlaceHolder) {
  if (!object) return;
  // Measured before the object is added, since that step may remove the placeholder.
  const auto box = utils::BoneTitle::BoxOfBone(placeholder);
  armature::ArmatureUtils::AddObjectAtPlaceHolder(object, placeholder, armature::ArmatureUtils::FIT_CENTER,
                                                  removePlaceHolder, box);
  auto* parent = object->Parent();
  // Without a parent there is no coordinate space to measure the drawn bounds in, so the centring
  // is skipped.
  if (!parent) return;
  const auto drawn = object->GetBounds(parent);
  // Moves by the distance between the two centres: a box at x 10, 100 wide, has its centre at 60;
  // bounds from -20, 40 wide, have theirs at 0, so x grows by 60.
  object->x += box.x + box.width / 2 - (drawn.x + drawn.width / 2);
  object->y += box.y + box.height / 2 - (drawn.y + drawn.height / 2);
}

}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
