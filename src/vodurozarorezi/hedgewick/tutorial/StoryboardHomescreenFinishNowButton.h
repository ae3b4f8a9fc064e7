// The home-screen tutorial's step on the finish-now button; it also ends when the upgrade
// completes by itself, and goes on when the item-upgraded pop-up has closed (at once without one).
#pragma once

#include "vodurozarorezi/hedgewick/tutorial/StoryboardBase.h"

namespace vodurozarorezi::hedgewick::tutorial {

class StoryboardHomescreenFinishNowButton : public StoryboardBase {
 public:
  using StoryboardBase::StoryboardBase;

  void StoryboardAction() override;
  void EndStep() override;
};

}  // namespace vodurozarorezi::hedgewick::tutorial
