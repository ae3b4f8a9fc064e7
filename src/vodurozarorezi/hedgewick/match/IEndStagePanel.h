// The end-of-stage panel as the stage shows it: a pop-up with its size that counts up the
// results and sends "retry" on its dispatcher when the players replay or "stage_finish" when
// they leave. The panel is a display object of its own kind, so the interface only adds to the
// pop-up what the stage calls.
#pragma once

#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/popups/IPopUp.h"

namespace vodurozarorezi::hedgewick::match {

class IEndStagePanel : public virtual popups::IPopUp {
 public:
  // The panel itself, as the dispatcher of its events.
  virtual platform::core::EventDispatcher& Dispatcher() = 0;
  virtual double PanelWidth() const = 0;
  virtual double PanelHeight() const = 0;
  // In a two-player game: the other player asked for a replay, or left.
  virtual void PlayerWantToPlay() {}
  virtual void PlayerQuitted() {}
  void Dispose() override = 0;
};

}  // namespace vodurozarorezi::hedgewick::match
