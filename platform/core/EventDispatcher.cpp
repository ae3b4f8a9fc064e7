/*
 * Keeps listeners in one list ordered by priority and delivers events to them, from the target up
 * through its bubble parents. Entries are shared pointers: Deliver works on a snapshot of those
 * that match, while removal flags an entry before erasing it, so a listener removed in the middle
 * of a dispatch is not called and one added then waits for the next delivery. The result of a
 * dispatch tells the sender whether the default action may go ahead.
 */
#include "platform/core/EventDispatcher.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "platform/core/Trace.h"

namespace platform::core {
namespace {
// Shared by all dispatchers and atomic, so threads adding listeners at once get different ids.
std::atomic<ListenerId> nextListenerId{1};
}

EventDispatcher::~EventDispatcher() { RemoveAllEventListeners(); }

ListenerId EventDispatcher::AddEventListener(const std::string& type, Listener listener, int priority,
                                             const void* owner, const std::string& key) {
  // With an owner, the same type, owner and key replace the earlier listener; without one,
  // repeated calls add further listeners.
  if (owner != nullptr) RemoveEventListener(type, owner, key);
  auto entry =
      std::make_shared<Entry>(Entry{nextListenerId++, type, std::move(listener), priority, owner, key, nextOrder++});
  ListenerId id = entry->id;
  Insert(std::move(entry));
  return id;
}

void EventDispatcher::Insert(std::shared_ptr<Entry> entry) {
  // The list runs from high to low priority and upper_bound goes past equals, so adding 5 to {5,
  // 0} lands at index 1, after the earlier 5.
  auto pos = std::upper_bound(entries.begin(), entries.end(), entry,
                              [](const auto& a, const auto& b) { return a->priority > b->priority; });
  entries.insert(pos, std::move(entry));
}

void EventDispatcher::MarkRemoved(std::size_t index) {
  entries[index]->removed = true;
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
}

bool EventDispatcher::RemoveEventListener(ListenerId id) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i]->id == id) {
      MarkRemoved(i);
      return true;
    }
  }
  return false;
}

bool EventDispatcher::RemoveEventListener(const std::string& type, const void* owner, const std::string& key) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = *entries[i];
    if (e.owner == owner && e.type == type && e.key == key) {
      MarkRemoved(i);
      return true;
    }
  }
  return false;
}

void EventDispatcher::RemoveEventListenersOf(const void* owner) {
  // Goes backwards because erasing shifts only the entries already visited.
  for (std::size_t i = entries.size(); i-- > 0;) {
    if (entries[i]->owner == owner) MarkRemoved(i);
  }
}

void EventDispatcher::RemoveEventListeners(const std::string& type) {
  for (std::size_t i = entries.size(); i-- > 0;) {
    if (entries[i]->type == type) MarkRemoved(i);
  }
}

void EventDispatcher::RemoveAllEventListeners() {
  for (auto& e : entries) e->removed = true;
  entries.clear();
}

bool EventDispatcher::HasEventListener(const std::string& type) const {
  return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e->type == type; });
}

bool EventDispatcher::WillTrigger(const std::string& type) const {
  for (const EventDispatcher* d = this; d != nullptr; d = d->BubbleParent()) {
    if (d->HasEventListener(type)) return true;
  }
  return false;
}

bool EventDispatcher::DispatchEvent(Event& event) {
  event.target = this;
  // The next parent is looked up after delivery, so a listener that changes it changes the path
  // the event takes.
  for (EventDispatcher* d = this; d != nullptr; d = d->BubbleParent()) {
    d->Deliver(event);
    if (!event.bubbles || event.propagationStopped) break;
  }
  event.currentTarget = nullptr;
  return !event.defaultPrevented;
}

bool EventDispatcher::DispatchEventWith(const std::string& type, bool bubbles, std::any params) {
  Event event(type, std::move(params), bubbles);
  return DispatchEvent(event);
}

// The snapshots of every dispatch in progress on this thread share one stack: each dispatch
// pushes its listeners above the ones of the dispatches around it and pops them when done, so a
// dispatch allocates nothing once the stack has grown to the deepest nesting seen.
void EventDispatcher::Deliver(Event& event) {
  thread_local std::vector<std::shared_ptr<Entry>> snapshots;
  const std::size_t begin = snapshots.size();
  for (const auto& e : entries) {
    if (e->type == event.type) snapshots.push_back(e);
  }
  const std::size_t end = snapshots.size();
  struct Pop {
    std::vector<std::shared_ptr<Entry>>& stack;
    std::size_t size;
    ~Pop() { stack.resize(size); }
  } pop{snapshots, begin};
  event.currentTarget = this;
  for (std::size_t i = begin; i < end; ++i) {
    // Copied rather than referenced: a nested dispatch may push onto the same vector and move its
    // storage while the listener runs.
    const std::shared_ptr<Entry> e = snapshots[i];
    if (e->removed) continue;
    // A listener that throws is traced and the remaining ones still run.
    try {
      e->listener(event);
    } catch (const std::exception& ex) {
      Trace(std::string("events: listener for \"") + event.type + "\" threw: " + ex.what());
    } catch (...) {
      Trace("events: listener for \"" + event.type + "\" threw");
    }
    if (event.immediateStopped) break;
  }
}

}  // namespace platform::core
