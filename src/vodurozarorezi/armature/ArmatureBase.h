// Holds one full armature, on the animation clock unless told otherwise, and frees it on
// Dispose. Width and Height come from the bone "Back" when the armature has one, else from the
// armature's display.
#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/skeleton/Armature.h"

namespace vodurozarorezi::armature {

class ArmatureBase : public platform::core::EventDispatcher {
 public:
  explicit ArmatureBase(std::shared_ptr<platform::skeleton::Armature> armature, bool addToClock = true);
  ~ArmatureBase() override;

  const std::shared_ptr<platform::skeleton::Armature>& Armature() const { return armature; }

  double Width = 0;
  double Height = 0;

  // Takes the armature off the clock and its display out of its parent, disposes and drops it.
  virtual void Dispose();

 protected:
  std::shared_ptr<platform::skeleton::Armature> armature;
};

}  // namespace vodurozarorezi::armature
