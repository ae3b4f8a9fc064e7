// What the root asks of the home screen: a display object that loads and sends "complete" when
// it is ready, and tells whether its intro has finished.
#pragma once

#include <string>

#include "platform/display/Sprite.h"

namespace vodurozarorezi::hedgewick::app::services {

class IHomescreen : public platform::display::Sprite {
 public:
  static inline const std::string COMPLETE = "complete";

  virtual void Load() = 0;
  virtual bool IsHomescreenAnimationCompleted() const = 0;
};

}  // namespace vodurozarorezi::hedgewick::app::services
