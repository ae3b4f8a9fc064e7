// The home-screen tutorial's first step: the skills quick-upgrade button, tapped for the player
// once the player taps inside it.
#pragma once

#include "vodurozarorezi/hedgewick/tutorial/StoryboardBase.h"

namespace vodurozarorezi::hedgewick::tutorial {

class StoryboardHomescreenSkillButton : public StoryboardBase {
 public:
  using StoryboardBase::StoryboardBase;

  void StoryboardAction() override;
  void EndStep() override;
};

}  // namespace vodurozarorezi::hedgewick::tutorial
