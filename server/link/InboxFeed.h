// What the back office tells the live links as it happens (from any thread): each new inbox
// message, and each new secret a user was given, so that the links signed in with the old one
// close. Delivered to whoever listens (the servers, which pass them to their own thread).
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

struct SecretChange {
  std::string userId;
  // The hexadecimal SHA-256 of the secret the user holds now.
  std::string secretHash;
};

class InboxFeed {
 public:
  using Listener = std::function<void(const LiveMessage&)>;
  using SecretListener = std::function<void(const SecretChange&)>;

  // Returns a token for Unsubscribe. Either listener may be empty.
  std::uint64_t Subscribe(Listener listener, SecretListener onSecret = {});
  void Unsubscribe(std::uint64_t token);
  void Publish(const LiveMessage& message);
  void Publish(const SecretChange& change);

 private:
  struct Entry {
    std::uint64_t token;
    Listener onMessage;
    SecretListener onSecret;
  };
  std::mutex mutex;
  std::vector<Entry> listeners;
  std::uint64_t nextToken = 1;
};

}  // namespace server::link
