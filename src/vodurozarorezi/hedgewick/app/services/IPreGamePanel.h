// What the pre-game launcher asks of the pre-game panel: a pop-up with its back size that sends
// "completed" when the player presses Play, and "popup_close" (params: bool forced) when it
// leaves the screen through Close or ForceClose.
#pragma once

#include <string>

#include "platform/display/Sprite.h"
#include "vodurozarorezi/popups/IPopUp.h"

namespace vodurozarorezi::hedgewick::app::services {

class IPreGamePanel : public platform::display::Sprite, public popups::IPopUp {
 public:
  static inline const std::string COMPLETED = "completed";

  virtual double BackWidth() const = 0;
  virtual double BackHeight() const = 0;
  // Removes its pop-up with the close animation, sends "popup_close" with false, disposes itself.
  virtual void Close() = 0;
};

}  // namespace vodurozarorezi::hedgewick::app::services
