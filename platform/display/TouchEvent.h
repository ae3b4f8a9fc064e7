// "touch": sent to the target of touches that changed, bubbling up its parents. It carries every
// touch that is down on the stage at that moment; GetTouch picks those that concern a listener.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/display/Touch.h"

namespace platform::display {

class TouchEvent : public core::Event {
 public:
  static inline const std::string TOUCH = "touch";

  explicit TouchEvent(std::vector<Touch> touches, bool shiftKey = false, bool ctrlKey = false);

  const std::vector<Touch>& Touches() const { return touches; }
  // The touches whose target is `target` or inside it (every touch for nullptr), optionally of
  // one phase.
  std::vector<const Touch*> GetTouches(const DisplayObject* target, std::optional<TouchPhase> phase = {}) const;
  // The first of those, or nullptr.
  const Touch* GetTouch(const DisplayObject* target, std::optional<TouchPhase> phase = {},
                        std::optional<std::int64_t> id = {}) const;
  // True when any touch concerns `target`.
  bool InteractsWith(const DisplayObject* target) const;

  bool shiftKey;
  bool ctrlKey;

 private:
  std::vector<Touch> touches;
};

}  // namespace platform::display
