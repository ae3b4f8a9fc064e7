// Holds one light armature and frees it on Dispose, unless the armature pool keeps it: a pooled
// armature's display is only taken out of its parent (its taker gives it back to the pool).
#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/skeleton/Armature.h"

namespace vodurozarorezi::armature {

class ArmaturePanel : public platform::core::EventDispatcher {
 public:
  explicit ArmaturePanel(std::shared_ptr<platform::skeleton::Armature> armature);
  ~ArmaturePanel() override;

  const std::shared_ptr<platform::skeleton::Armature>& PanelArmature() const { return armature; }

  // Subclasses call it from their own Dispose; idempotent.
  virtual void Dispose();

 protected:
  std::shared_ptr<platform::skeleton::Armature> armature;
};

}  // namespace vodurozarorezi::armature
