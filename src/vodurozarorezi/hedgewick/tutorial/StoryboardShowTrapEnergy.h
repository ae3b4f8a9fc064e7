// The stage tutorial's step on the trap-energy bar: the bar, its text and icon lifted and
// glowing, the arrow at the text's right edge; the next tap ends the highlight and advances.
#pragma once

#include "vodurozarorezi/hedgewick/tutorial/StoryboardBase.h"
#include "vodurozarorezi/hedgewick/tutorial/TutorialHighlight.h"

namespace vodurozarorezi::hedgewick::tutorial {

class StoryboardShowTrapEnergy : public StoryboardBase {
 public:
  using StoryboardBase::StoryboardBase;

  void StoryboardAction() override;
  void EndStep() override;

 private:
  TutorialHighlight highlight;
};

}  // namespace vodurozarorezi::hedgewick::tutorial
