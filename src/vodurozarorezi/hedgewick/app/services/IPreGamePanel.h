// What the pre-game launcher asks of the pre-game panel: a pop-up with its back size that sends
// "completed" on its dispatcher when the player presses Play, and "popup_close" (params: bool
// forced) when it leaves the screen through Close or ForceClose. The panel is a display object
// of its own kind (a titled frame), so the interface only adds to the pop-up what the launcher
// calls.
#pragma once

#include <string>

#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/popups/IPopUp.h"

namespace vodurozarorezi::hedgewick::app::services {

class IPreGamePanel : public virtual popups::IPopUp {
 public:
  static inline const std::string COMPLETED = "completed";

  // The panel itself, as the dispatcher of its events.
  virtual platform::core::EventDispatcher& Dispatcher() = 0;
  virtual double PanelWidth() const = 0;
  virtual double PanelHeight() const = 0;
  // Removes its pop-up with the close animation, sends "popup_close" with false, disposes itself.
  virtual void Close() = 0;
};

}  // namespace vodurozarorezi::hedgewick::app::services
