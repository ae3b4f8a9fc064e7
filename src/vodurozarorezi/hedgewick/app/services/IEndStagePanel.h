// The end-of-stage panel as the stage shows it: a pop-up with its size that counts up the
// results and sends "retry" when the players replay or "stage_finish" when they leave.
#pragma once

#include "platform/display/Sprite.h"
#include "vodurozarorezi/popups/IPopUp.h"

namespace vodurozarorezi::hedgewick::app::services {

class IEndStagePanel : public platform::display::Sprite, public popups::IPopUp {
 public:
  virtual double PanelWidth() const = 0;
  virtual double PanelHeight() const = 0;
  // In a two-player game: the other player asked for a replay, or left.
  virtual void PlayerWantToPlay() {}
  virtual void PlayerQuitted() {}
  void Dispose() override = 0;
};

}  // namespace vodurozarorezi::hedgewick::app::services
