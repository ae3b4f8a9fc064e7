// The stage tutorial's step on the teammate's avatar: the avatar with its name and level lifted
// and glowing, the arrow beside it; the next tap ends the highlight and advances.
#pragma once

#include "vodurozarorezi/hedgewick/tutorial/StoryboardBase.h"
#include "vodurozarorezi/hedgewick/tutorial/TutorialHighlight.h"

namespace vodurozarorezi::hedgewick::tutorial {

class StoryboardShowAvatar : public StoryboardBase {
 public:
  using StoryboardBase::StoryboardBase;

  void StoryboardAction() override;
  void EndStep() override;

 private:
  TutorialHighlight highlight;
};

}  // namespace vodurozarorezi::hedgewick::tutorial
