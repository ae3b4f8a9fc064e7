// A native-style picker: a shade, a box with a title, one row per item ("item0", "item1", ...;
// the selected one marked) and a cancel button ("cancel").
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform::services::local {

class PickerPanel : public display::Sprite {
 public:
  PickerPanel(double layerWidth, double layerHeight, const std::string& title, const std::vector<std::string>& items,
              int selectedIndex, const std::string& cancelLabel, std::function<void(int)> onPick,
              std::function<void()> onCancel);
};

}  // namespace platform::services::local
