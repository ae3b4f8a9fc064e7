// Picking the touches of a touch event that concern a listener.
#include "platform/display/TouchEvent.h"

namespace platform::display {

// Owns a copy of the touches and filters it by phase, id and target; a filter left out lets every
// touch pass.
TouchEvent::TouchEvent(std::vector<Touch> touches, bool shiftKey, bool ctrlKey)
    : Event(TOUCH, {}, true), shiftKey(shiftKey), ctrlKey(ctrlKey), touches(std::move(touches)) {}

// The pointers refer to this event's own vector, so they must not outlive the event.
std::vector<const Touch*> TouchEvent::GetTouches(const DisplayObject* target, std::optional<TouchPhase> phase) const {
  std::vector<const Touch*> out;
  for (const Touch& t : touches)
    if ((!phase || t.phase == *phase) && (!target || t.IsTouching(target))) out.push_back(&t);
  return out;
}

const Touch* TouchEvent::GetTouch(const DisplayObject* target, std::optional<TouchPhase> phase,
                                  std::optional<std::int64_t> id) const {
  // The first match in stored order wins, and the target test, which walks the parents, runs last.
  for (const Touch& t : touches)
    if ((!phase || t.phase == *phase) && (!id || t.id == *id) && (!target || t.IsTouching(target))) return &t;
  return nullptr;
}

bool TouchEvent::InteractsWith(const DisplayObject* target) const { return GetTouch(target) != nullptr; }

}  // namespace platform::display
