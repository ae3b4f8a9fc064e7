// A user store that knows the users a test gives it, each with its secret, and counts the
// checks it is asked for. Safe to call from the servers' thread.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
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
  std::atomic<int> checks{0};

 private:
  std::mutex mutex;
  std::map<std::string, std::string> secrets;
};

}  // namespace doubles
