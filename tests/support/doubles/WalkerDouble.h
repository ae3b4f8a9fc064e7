// A stand-in for the game object that the stage updates each frame (built later): it culls
// itself, moves, and plays the walk of its facing while it moves (keeping the walk's phase when
// it turns) and the facing's still pose when it stops, as the game's objects do with a hero skin.
#pragma once

#include <string>

#include "vodurozarorezi/isoengine/IsoMapInfo.h"
#include "vodurozarorezi/isoengine/IsoObject.h"
#include "vodurozarorezi/isoengine/IsoView.h"

namespace doubles {

class WalkerDouble : public vodurozarorezi::isoengine::IsoObject {
 public:
  using IsoObject::IsoObject;

  void Update(vodurozarorezi::isoengine::IsoView& view, vodurozarorezi::isoengine::IsoMapInfo& map, double ms) {
    CheckIfObjectInView(view);
    UpdatePosition(map, ms);
    if (!ObjectArmature()) return;
    auto& animation = ObjectArmature()->GetAnimation();
    const bool moving = addTo.x != 0 || addTo.y != 0;
    if (moving && (!walking || currentDirection != previousDirection)) {
      const double phase = walking && currentAnimationState ? currentAnimationState->CurrentTime() : 0;
      SetDirection();
      currentAnimationState = animation.GotoAndPlay(currentAnimationDirectionName, -1, AnimationPlayTime, 0);
      if (currentAnimationState) {
        currentAnimationState->tweenEnabled = false;
        currentAnimationState->SetCurrentTime(phase);
      }
      walking = true;
    } else if (!moving && walking) {
      walking = false;
      SetDirection();
      currentAnimationState = animation.GotoAndPlay(currentAnimationDirectionName + "Still", -1, -1, 0);
    }
  }

  bool Walking() const { return walking; }

 private:
  bool walking = false;
};

}  // namespace doubles
