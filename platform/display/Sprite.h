// The plain container that game code groups its objects in.
#pragma once

#include "platform/display/DisplayObjectContainer.h"

namespace platform::display {

class Sprite : public DisplayObjectContainer {
 public:
  Sprite() = default;
};

}  // namespace platform::display
