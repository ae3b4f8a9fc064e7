// A user store that knows the users a test gives it, each with its secret and the rooms it was
// placed in, and counts the checks it is asked for. Safe to call from the servers' thread.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "server/link/IUserSecrets.h"

namespace doubles {

class UserSecretsDouble : public server::link::IUserSecrets {
 public:
  void Add(const std::string& userId, const std::string& secret) {
    std::lock_guard lock(mutex);
    secrets[userId] = secret;
  }
  bool Verify(const std::string& userId, const std::string& secret) override {
    ++checks;
    std::lock_guard lock(mutex);
    const auto it = secrets.find(userId);
    return it != secrets.end() && it->second == secret;
  }
  // The back office placed the user in the room.
  void Seat(const std::string& roomId, const std::string& userId) {
    std::lock_guard lock(mutex);
    members.emplace(roomId, userId);
  }
  bool IsRoomMember(const std::string& roomId, const std::string& userId) override {
    std::lock_guard lock(mutex);
    return members.count({roomId, userId}) > 0;
  }
  std::atomic<int> checks{0};

 private:
  std::mutex mutex;
  std::map<std::string, std::string> secrets;
  std::set<std::pair<std::string, std::string>> members;
};

}  // namespace doubles
