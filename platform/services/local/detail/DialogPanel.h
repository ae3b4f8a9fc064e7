// A native-style modal alert: a shade, a box with a title, a message and a row of buttons named
// "button0", "button1", ...
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform::services::local {

class DialogPanel : public display::Sprite {
 public:
  DialogPanel(double layerWidth, double layerHeight, const std::string& title, const std::string& message,
              const std::vector<std::string>& buttons, std::function<void(int)> onButton);
};

}  // namespace platform::services::local
