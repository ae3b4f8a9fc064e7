// Events an armature sends while it advances: "start", "complete", "loopComplete" and frame
// events ("animationFrameEvent", whose params hold the event name as a std::string). An armature
// refills one event object for its deliveries, so a listener must not keep the event.
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace platform::skeleton {

class Armature;

class AnimationEvent : public core::Event {
 public:
  static inline const std::string START = "start";
  static inline const std::string COMPLETE = "complete";
  static inline const std::string LOOP_COMPLETE = "loopComplete";
  static inline const std::string ANIMATION_FRAME_EVENT = "animationFrameEvent";

  AnimationEvent(const std::string& type, std::string animationName, std::string eventName = {})
      : core::Event(type, std::any(eventName)),
        animationName(std::move(animationName)),
        eventName(std::move(eventName)) {}

  // Makes this event the next one to send, reusing the memory its texts already hold. False
  // (and nothing changed) once a listener stopped or prevented it: such an event is not reused.
  bool Refill(const std::string& eventType, const std::string& animation, const std::string& frameEvent) {
    if (IsPropagationStopped() || IsDefaultPrevented()) return false;
    auto* text = std::any_cast<std::string>(&params);
    if (!text) return false;
    type = eventType;
    animationName = animation;
    eventName = frameEvent;
    *text = frameEvent;
    return true;
  }

  std::string animationName;
  std::string eventName;         // frame events only
  Armature* armature = nullptr;  // the sender, valid while the event is delivered
};

}  // namespace platform::skeleton
