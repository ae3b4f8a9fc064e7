/*
 * Detaches an armature from the clock and the display tree first, and only then asks the pool what
 * becomes of it. Whichever way that goes, the caller's pointer ends up empty.
 */
#include "vodurozarorezi/armature/ArmatureRelease.h"

#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"

namespace vodurozarorezi::armature {

void ArmatureRelease::Release(std::shared_ptr<platform::skeleton::Armature>& armature, Pooled pooled) {
  if (!armature) return;
  AnimationClock::Current().Remove(armature.get());
  if (const auto& display = armature->Display()) display->RemoveFromParent();
  auto* pool = ArmaturePooler::getInstance();
  // An armature that is already free, or handed out under Keep, passes both branches: it is
  // detached but neither moved between lists nor disposed.
  if (pooled == Pooled::GiveBack && pool->IsHandedOut(armature.get())) {
    pool->SetLightArmature(armature);
  } else if (!pool->Holds(armature.get())) {
    armature->Dispose();
  }
  armature.reset();
}

}  // namespace vodurozarorezi::armature
