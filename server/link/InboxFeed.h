// New inbox messages, handed over by the back office as it keeps them (from any thread) and
// delivered to whoever listens (the notification server, which passes them to its own thread).
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace server::link {

struct LiveMessage {
  std::string id;
  std::string to;
  std::string fromUserId;
  std::string fromName;
  std::int32_t kind = 0;
  std::string payload;
};

class InboxFeed {
 public:
  using Listener = std::function<void(const LiveMessage&)>;

  // Returns a token for Unsubscribe.
  std::uint64_t Subscribe(Listener listener);
  void Unsubscribe(std::uint64_t token);
  void Publish(const LiveMessage& message);

 private:
  std::mutex mutex;
  std::vector<std::pair<std::uint64_t, Listener>> listeners;
  std::uint64_t nextToken = 1;
};

}  // namespace server::link
