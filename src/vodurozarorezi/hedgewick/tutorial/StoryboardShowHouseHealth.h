// The stage tutorial's step on the house health: its display and text lifted and glowing, the
// arrow beside it; the next tap ends the highlight and advances.
#pragma once

#include "vodurozarorezi/hedgewick/tutorial/StoryboardBase.h"
#include "vodurozarorezi/hedgewick/tutorial/TutorialHighlight.h"

namespace vodurozarorezi::hedgewick::tutorial {

class StoryboardShowHouseHealth : public StoryboardBase {
 public:
  using StoryboardBase::StoryboardBase;

  void StoryboardAction() override;
  void EndStep() override;

 private:
  TutorialHighlight highlight;
};

}  // namespace vodurozarorezi::hedgewick::tutorial
