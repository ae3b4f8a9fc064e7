/*
 * Moves the type and params into the event and ignores PreventDefault unless the event is marked
 * cancelable.
 */
#include "platform/core/Event.h"

#include <utility>

namespace platform::core {

Event::Event(std::string type, std::any params, bool bubbles, bool cancelable)
    : type(std::move(type)), params(std::move(params)), bubbles(bubbles), cancelable(cancelable) {}

void Event::PreventDefault() {
  if (cancelable) defaultPrevented = true;
}

}  // namespace platform::core
