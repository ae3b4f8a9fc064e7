// The game service's own full-screen list (a leaderboard, the achievements): a title, one text
// row per entry and a close button ("close").
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform::services::local {

class ListScreen : public display::Sprite {
 public:
  ListScreen(double layerWidth, double layerHeight, const std::string& title, const std::vector<std::string>& rows,
             std::function<void()> onClose);
};

}  // namespace platform::services::local
