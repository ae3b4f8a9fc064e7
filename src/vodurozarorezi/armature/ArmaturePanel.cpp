// The light-armature holder.
#include "vodurozarorezi/armature/ArmaturePanel.h"

#include "vodurozarorezi/armature/ArmatureRelease.h"

namespace vodurozarorezi::armature {

ArmaturePanel::ArmaturePanel(std::shared_ptr<platform::skeleton::Armature> held) : armature(std::move(held)) {}

ArmaturePanel::~ArmaturePanel() = default;

// Uses the default Keep mode, so a pooled armature stays handed out until SetLightArmature is
// called for it. Release empties the member, which makes repeated calls harmless.
void ArmaturePanel::Dispose() { ArmatureRelease::Release(armature); }

}  // namespace vodurozarorezi::armature
