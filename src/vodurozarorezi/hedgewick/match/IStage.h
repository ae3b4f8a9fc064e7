// What the root asks of a match: a display object at the bottom of the root that loads, starts,
// updates every frame and sends the StageEvent types.
#pragma once

#include "platform/display/Sprite.h"

namespace vodurozarorezi::hedgewick::match {

class IStage : public platform::display::Sprite {
 public:
  ~IStage() override;

  // Starts loading; "stage_loaded" follows when everything is in.
  virtual void Load() = 0;
  // Places the heroes; sends "stage_before_started" and later "stage_started".
  virtual void StartStage() = 0;
  // The per-frame update; while the root is in background it only takes the current time.
  virtual void UpdateStage() = 0;
  // Re-zooms the view after a screen resize.
  virtual void Resize() = 0;
  // The player quit from the in-match settings, or a connection or version problem ended the
  // game: the root then skips its post-game offers.
  virtual bool HardQuitted() const = 0;
};

}  // namespace vodurozarorezi::hedgewick::match
