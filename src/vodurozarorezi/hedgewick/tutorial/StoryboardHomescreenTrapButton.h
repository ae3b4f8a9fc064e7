// The home-screen tutorial's step on the traps quick-upgrade button (the traps panel is not
// opened).
#pragma once

#include "vodurozarorezi/hedgewick/tutorial/StoryboardBase.h"

namespace vodurozarorezi::hedgewick::tutorial {

class StoryboardHomescreenTrapButton : public StoryboardBase {
 public:
  using StoryboardBase::StoryboardBase;

  void StoryboardAction() override;
  void EndStep() override;
};

}  // namespace vodurozarorezi::hedgewick::tutorial
