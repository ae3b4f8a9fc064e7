// The minimap's warning pin.
#include "vodurozarorezi/hedgewick/stages/hud/MinimapPin.h"

#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/utils/ColorizeObject.h"

namespace vodurozarorezi::hedgewick::stages::hud {

namespace {
// Drives a warning pin whose fill is an animation held still and moved by hand. The constructor
// starts the outer armature and stops the inner one at time 0, SetPercent moves the fill forward,
// and Dispose gives the armature back. Without an inner armature the pin has no fill.
const std::string FILL = "Pin";
}  // namespace

MinimapPin::MinimapPin(std::shared_ptr<platform::skeleton::Armature> pinArmature, std::int32_t spotIndex)
    : ArmaturePanel(std::move(pinArmature)), index(spotIndex) {
  if (!armature) return;
  armature::AnimationClock::Current().Add(armature);
  if (const auto& idle = armature->Data().defaultAnimation; !idle.empty()) armature->GetAnimation().GotoAndPlay(idle);
  if (auto inner = Inner()) {
    // Also gives the inner armature the animation state whose length SetPercent needs.
    inner->GetAnimation().GotoAndStop(FILL, 0);
    utils::ColorizeObject::ColorizeArmature(*inner, FILL_COLOR);
    inner->UpdatePose();
  }
}

MinimapPin::~MinimapPin() = default;

std::shared_ptr<platform::skeleton::Armature> MinimapPin::Inner() const {
  auto bone = armature ? armature->GetBone("Inner") : nullptr;
  return bone && bone->GetSlot() ? bone->GetSlot()->ChildArmature() : nullptr;
}

void MinimapPin::SetPercent(double percent) {
  // After 30, both 30 and 20 are ignored and 31 is taken. The negated test also refuses a NaN once
  // a value is held.
  if (currentPercent && !(percent > *currentPercent)) return;
  currentPercent = percent;
  auto inner = Inner();
  if (!inner) return;
  const auto state = inner->GetAnimation().LastAnimationState();
  if (!state) return;
  const double total = state->TotalTime();
  // In a fill animation of 2 seconds, 25 percent stops at 0.5.
  inner->GetAnimation().GotoAndStop(FILL, percent / 100 * total);
  inner->UpdatePose();
}

double MinimapPin::FillTime() const {
  auto inner = Inner();
  const auto& state = inner ? inner->GetAnimation().LastAnimationState() : nullptr;
  return state ? state->CurrentTime() : 0;
}

void MinimapPin::Dispose() {
  if (!armature) return;
  armature->GetAnimation().Stop();
  armature::ArmatureRelease::Release(armature, armature::ArmatureRelease::Pooled::GiveBack);
}

}  // namespace vodurozarorezi::hedgewick::stages::hud
