// The stage tutorial's step in which the scripted teammate appears and kills a minion; it
// advances 0.25 s after his attack.
#pragma once

#include "vodurozarorezi/hedgewick/tutorial/StoryboardBase.h"

namespace vodurozarorezi::hedgewick::tutorial {

class StoryboardShowBrother : public StoryboardBase {
 public:
  using StoryboardBase::StoryboardBase;

  void StoryboardAction() override;
};

}  // namespace vodurozarorezi::hedgewick::tutorial
