// The home-screen tutorial's step on the trap slots that hero levels open; it closes the panel.
#pragma once

#include "vodurozarorezi/hedgewick/tutorial/StoryboardBase.h"

namespace vodurozarorezi::hedgewick::tutorial {

class StoryboardHomescreenTrapIcon : public StoryboardBase {
 public:
  using StoryboardBase::StoryboardBase;

  void StoryboardAction() override;
  void EndStep() override;
};

}  // namespace vodurozarorezi::hedgewick::tutorial
