// The opening and closing animations the pop-up manager knows.
#pragma once

#include <string>

namespace vodurozarorezi::popups {

struct PopUpAnimationType {
  // Grows from 0.8 of the final scale on opening, shrinks to 0.8 on closing, 0.5 s each.
  static inline const std::string ANIMATION_SCALEUP = "scaleup";
  // Shown at once and removed at once.
  static inline const std::string ANIMATION_NONE = "";
};

}  // namespace vodurozarorezi::popups
