// The light-armature holder.
#include "vodurozarorezi/armature/ArmaturePanel.h"

#include "vodurozarorezi/armature/ArmaturePooler.h"

namespace vodurozarorezi::armature {

ArmaturePanel::ArmaturePanel(std::shared_ptr<platform::skeleton::Armature> held) : armature(std::move(held)) {}

ArmaturePanel::~ArmaturePanel() = default;

void ArmaturePanel::Dispose() {
  if (!armature) return;
  armature->Display()->RemoveFromParent();
  if (!ArmaturePooler::getInstance()->Holds(armature.get())) armature->Dispose();
  armature.reset();
}

}  // namespace vodurozarorezi::armature
