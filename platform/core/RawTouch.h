// A touch as the device reports it, before the display list gives it a target.
#pragma once

#include <cstdint>

namespace platform::core {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct RawTouch {
  std::int64_t id = 0;  // 0 for the mouse
  TouchPhase phase = TouchPhase::Began;
  double x = 0;  // device pixels from the top left
  double y = 0;
};

}  // namespace platform::core
