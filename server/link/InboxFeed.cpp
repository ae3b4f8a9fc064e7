// The feed's listener list.
#include "server/link/InboxFeed.h"

#include <algorithm>

namespace server::link {

// Keeps the listeners under one mutex and calls them on the publishing thread with it held, so
// once Unsubscribe returns no call to that entry is still running, and a listener must not call
// back into the feed.
std::uint64_t InboxFeed::Subscribe(Listener listener, SecretListener onSecret) {
  std::lock_guard lock(mutex);
  listeners.push_back({nextToken, std::move(listener), std::move(onSecret)});
  return nextToken++;
}

void InboxFeed::Unsubscribe(std::uint64_t token) {
  std::lock_guard lock(mutex);
  // A token that matches no entry changes nothing.
  std::erase_if(listeners, [token](const Entry& entry) { return entry.token == token; });
}

void InboxFeed::Publish(const LiveMessage& message) {
  std::lock_guard lock(mutex);
  for (const auto& entry : listeners)
    if (entry.onMessage) entry.onMessage(message);
}

void InboxFeed::Publish(const SecretChange& change) {
  std::lock_guard lock(mutex);
  for (const auto& entry : listeners)
    if (entry.onSecret) entry.onSecret(change);
}

}  // namespace server::link
