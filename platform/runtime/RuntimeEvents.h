// Events the runtime sends on the Application: lifecycle, keys and screen changes (frames are
// platform::core::FrameEvent).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace platform::runtime {

struct LifecycleEvent {
  static inline const std::string ACTIVATE = "activate";
  static inline const std::string DEACTIVATE = "deactivate";
  static inline const std::string SUSPEND = "suspend";
  static inline const std::string RESUME = "resume";
  static inline const std::string EXIT = "exit";
  // Launch arguments; params holds a std::vector<std::string>.
  static inline const std::string INVOKE = "invoke";
};

class KeyboardEvent : public core::Event {
 public:
  static inline const std::string KEY_DOWN = "keyDown";
  static inline const std::string KEY_UP = "keyUp";
  // The phone's back key: SDL's AC_BACK, and Escape on the desktop.
  static constexpr int BACK = -1;
  KeyboardEvent(const std::string& type, int keyCode) : Event(type, {}, false, true), keyCode(keyCode) {}
  // BACK, or an SDL keycode.
  int keyCode;
};

struct ScreenEvent {
  static inline const std::string RESIZE = "resize";
};

}  // namespace platform::runtime
