// The full-armature holder.
#include "vodurozarorezi/armature/ArmatureBase.h"

#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"

namespace vodurozarorezi::armature {

ArmatureBase::ArmatureBase(std::shared_ptr<platform::skeleton::Armature> held, bool addToClock)
    : armature(std::move(held)) {
  // Without an armature, Width and Height keep their 0.
  if (!armature) return;
  if (addToClock) AnimationClock::Current().Add(armature);
  // The size is measured once, here; later changes to the bone or the display do not reach Width
  // and Height.
  if (auto back = armature->GetBone("Back")) {
    const auto r = ArmatureUtils::GetRectFromBone(*back);
    Width = r.width;
    Height = r.height;
  } else {
    Width = armature->Display()->Width();
    Height = armature->Display()->Height();
  }
}

ArmatureBase::~ArmatureBase() = default;

// Release empties the member it is given, so a second Dispose finds nothing and does nothing.
void ArmatureBase::Dispose() { ArmatureRelease::Release(armature); }

}  // namespace vodurozarorezi::armature
