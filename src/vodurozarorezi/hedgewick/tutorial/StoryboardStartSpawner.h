// The stage tutorial's free play: at its tap the spawner starts the tutorial wave with the map
// and the HUD given back; once the wave is cleared the heroes go home and the step advances
// when the camera has reached the house.
#pragma once

#include "vodurozarorezi/hedgewick/tutorial/StoryboardBase.h"

namespace vodurozarorezi::hedgewick::tutorial {

class StoryboardStartSpawner : public StoryboardBase {
 public:
  using StoryboardBase::StoryboardBase;

  void StoryboardAction() override;
};

}  // namespace vodurozarorezi::hedgewick::tutorial
