// Event types that the display list sends to its objects.
#pragma once

#include <string>

#include "platform/core/FrameEvent.h"

namespace platform::display {

struct DisplayEvent {
  // Bubbles; sent to an object that was just added to a container.
  static inline const std::string ADDED = "added";
  // Sent to the object and every descendant when it becomes connected to the stage.
  static inline const std::string ADDED_TO_STAGE = "addedToStage";
  // Bubbles; sent to an object just before it leaves its container.
  static inline const std::string REMOVED = "removed";
  // Sent to the object and every descendant just before they leave the stage.
  static inline const std::string REMOVED_FROM_STAGE = "removedFromStage";
  // Each frame, to every object on the stage that listens; the event is a
  // platform::core::FrameEvent carrying passedMs.
  static inline const std::string ENTER_FRAME = platform::core::FrameEvent::ENTER_FRAME;
  // The stage's logical size changed.
  static inline const std::string RESIZE = "resize";
};

}  // namespace platform::display
