// The base of every event: a type string, an optional params value and propagation flags.
#pragma once

#include <any>
#include <string>

namespace platform::core {

class EventDispatcher;

class Event {
 public:
  explicit Event(std::string type, std::any params = {}, bool bubbles = false, bool cancelable = false);
  virtual ~Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

  std::string type;
  std::any params;
  bool bubbles;
  bool cancelable;

  EventDispatcher* Target() const { return target; }
  EventDispatcher* CurrentTarget() const { return currentTarget; }

  // Params of the expected type, or nullptr when the event carries something else.
  template <class T>
  const T* Params() const {
    return std::any_cast<T>(&params);
  }

  void StopPropagation() { propagationStopped = true; }
  void StopImmediatePropagation() { propagationStopped = immediateStopped = true; }
  bool IsPropagationStopped() const { return propagationStopped; }
  bool IsImmediatePropagationStopped() const { return immediateStopped; }

  // Only cancelable events can have their default action prevented.
  void PreventDefault();
  bool IsDefaultPrevented() const { return defaultPrevented; }

 private:
  friend class EventDispatcher;
  EventDispatcher* target = nullptr;
  EventDispatcher* currentTarget = nullptr;
  bool propagationStopped = false;
  bool immediateStopped = false;
  bool defaultPrevented = false;
};

}  // namespace platform::core
