// The home-screen tutorial's step on the hero panel's upgrade button.
#pragma once

#include "vodurozarorezi/hedgewick/tutorial/StoryboardBase.h"

namespace vodurozarorezi::hedgewick::tutorial {

class StoryboardHomescreenUpgradeButton : public StoryboardBase {
 public:
  using StoryboardBase::StoryboardBase;

  void StoryboardAction() override;
  void EndStep() override;
};

}  // namespace vodurozarorezi::hedgewick::tutorial
