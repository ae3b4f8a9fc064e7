// Base of the static classes whose listeners are registered statically: `class AdsManager :
// public StaticDispatcher<AdsManager>` gives AdsManager::addEventListener and the rest over
// one dispatcher of its own, created on first use.
#pragma once

#include <string>

#include "platform/core/EventDispatcher.h"

namespace platform::core {

template <class Derived>
class StaticDispatcher {
 public:
  static ListenerId addEventListener(const std::string& type, Listener listener, int priority = 0,
                                     const void* owner = nullptr, const std::string& key = {}) {
    return Dispatcher().AddEventListener(type, std::move(listener), priority, owner, key);
  }
  static bool removeEventListener(ListenerId id) { return Dispatcher().RemoveEventListener(id); }
  static bool removeEventListener(const std::string& type, const void* owner, const std::string& key = {}) {
    return Dispatcher().RemoveEventListener(type, owner, key);
  }
  static void removeEventListenersOf(const void* owner) { Dispatcher().RemoveEventListenersOf(owner); }
  static bool hasEventListener(const std::string& type) { return Dispatcher().HasEventListener(type); }
  static bool dispatchEvent(Event& event) { return Dispatcher().DispatchEvent(event); }
  static bool dispatchEventWith(const std::string& type, std::any params = {}) {
    return Dispatcher().DispatchEventWith(type, false, std::move(params));
  }
  // Drops every listener (tests, and the root's shutdown).
  static void removeAllEventListeners() { Dispatcher().RemoveAllEventListeners(); }

 protected:
  static EventDispatcher& Dispatcher() {
    static EventDispatcher dispatcher;
    return dispatcher;
  }
};

}  // namespace platform::core
