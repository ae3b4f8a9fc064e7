// The feed's listener list.
#include "server/link/InboxFeed.h"

#include <algorithm>

namespace server::link {

std::uint64_t InboxFeed::Subscribe(Listener listener) {
  std::lock_guard lock(mutex);
  listeners.emplace_back(nextToken, std::move(listener));
  return nextToken++;
}

void InboxFeed::Unsubscribe(std::uint64_t token) {
  std::lock_guard lock(mutex);
  std::erase_if(listeners, [token](const auto& entry) { return entry.first == token; });
}

void InboxFeed::Publish(const LiveMessage& message) {
  std::lock_guard lock(mutex);
  for (const auto& [token, listener] : listeners) listener(message);
}

}  // namespace server::link
