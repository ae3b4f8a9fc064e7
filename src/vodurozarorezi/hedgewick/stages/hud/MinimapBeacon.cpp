// The minimap's help beacon.
#include "vodurozarorezi/hedgewick/stages/hud/MinimapBeacon.h"

#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/sounds/SoundManager.h"

namespace vodurozarorezi::hedgewick::stages::hud {

// Starts the beacon as it is built: the armature joins the animation clock, its animation plays
// and the ping sounds. Without an armature nothing starts and Duration gives 0.
MinimapBeacon::MinimapBeacon(std::shared_ptr<platform::skeleton::Armature> beaconArmature)
    : ArmaturePanel(std::move(beaconArmature)) {
  if (!armature) return;
  armature::AnimationClock::Current().Add(armature);
  armature->GetAnimation().GotoAndPlay("beacon");
  sounds::SoundManager::getInstance()->playSound(SOUND, 1);
}

MinimapBeacon::~MinimapBeacon() = default;

// Relies on the constructor having started the animation.
double MinimapBeacon::Duration() const {
  const auto& state = armature ? armature->GetAnimation().LastAnimationState() : nullptr;
  return state ? state->TotalTime() : 0;
}

}  // namespace vodurozarorezi::hedgewick::stages::hud
