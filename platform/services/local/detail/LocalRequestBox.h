// Game requests between local identities, kept in the service store until the recipient's game
// reads and deletes them: what the social network's Graph API holds for each request.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/ServiceStore.h"

namespace platform::services::local {

struct GameRequest {
  std::string id;
  std::string from;
  std::string to;
  std::string message;
  std::string title;
  std::string data;
  std::string createdTime;  // "2026-01-01T00:00:00+00:00"
};

class LocalRequestBox {
 public:
  static inline const std::string KEY = "services.social.requests";
  explicit LocalRequestBox(ServiceStore& store) : store(store) {}

  // Records a request made now; returns its id.
  std::string Add(GameRequest request);
  std::optional<GameRequest> Find(const std::string& id) const;
  std::vector<GameRequest> For(const std::string& recipientId) const;
  bool Remove(const std::string& id);

  static std::string FormatTime(double dateMs);

 private:
  std::vector<GameRequest> All() const;
  void Keep(const std::vector<GameRequest>& all);
  ServiceStore& store;
};

}  // namespace platform::services::local
