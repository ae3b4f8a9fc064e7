// Listener registry and dispatch. Listeners are identified by a handle, or by (type, owner,
// key) when an owner is given: adding the same identity again replaces the earlier listener.
// Dispatch runs over a snapshot in priority order (higher first, then order of adding); a
// listener removed during a dispatch is not called afterwards and one added during a dispatch
// waits for the next. A listener that throws is traced and the others still run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace platform::core {

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

class EventDispatcher {
 public:
  EventDispatcher() = default;
  virtual ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  ListenerId AddEventListener(const std::string& type, Listener listener, int priority = 0, const void* owner = nullptr,
                              const std::string& key = {});
  bool RemoveEventListener(ListenerId id);
  // Removes the listener registered under (type, owner, key).
  bool RemoveEventListener(const std::string& type, const void* owner, const std::string& key = {});
  void RemoveEventListenersOf(const void* owner);
  void RemoveEventListeners(const std::string& type);
  void RemoveAllEventListeners();

  bool HasEventListener(const std::string& type) const;
  // True when this object or an ancestor on the bubbling chain listens to the type.
  bool WillTrigger(const std::string& type) const;

  // Sends the event to this object and, if it bubbles, up the parent chain. Returns false
  // when a listener prevented the default action.
  bool DispatchEvent(Event& event);
  bool DispatchEventWith(const std::string& type, bool bubbles = false, std::any params = {});

 protected:
  // The next object on the bubbling chain (display objects return their parent).
  virtual EventDispatcher* BubbleParent() const { return nullptr; }

 private:
  struct Entry {
    ListenerId id;
    std::string type;
    Listener listener;
    int priority;
    const void* owner;
    std::string key;
    std::uint64_t order;
    bool removed = false;
  };

  void Deliver(Event& event);
  void Insert(std::shared_ptr<Entry> entry);
  void MarkRemoved(std::size_t index);

  std::vector<std::shared_ptr<Entry>> entries;
  std::uint64_t nextOrder = 0;
};

}  // namespace platform::core
