// A notification shown while the game runs: a strip at the top of the layer with a title and a
// message ("banner"); a tap on it calls onTap.
#pragma once

#include <functional>
#include <string>

#include "platform/display/Sprite.h"

namespace platform::services::local {

class NotificationBanner : public display::Sprite {
 public:
  static constexpr double SHOW_MS = 4000;
  NotificationBanner(double layerWidth, const std::string& title, const std::string& message,
                     std::function<void()> onTap);
};

}  // namespace platform::services::local
