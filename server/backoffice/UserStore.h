// The users table: who is registered, with which secret (as its hash), and the public card the
// others see. Every call that names a user asks Authenticate first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/codec/Json.h"
#include "server/backoffice/ServiceContext.h"
#include "server/backoffice/ServiceRequest.h"

namespace server::backoffice {

struct UserRecord {
  std::string userId;
  std::string secretHash;
  std::int32_t kind = 0;
  std::string name;
};

class UserStore {
 public:
  explicit UserStore(ServiceContext context) : context(context) {}

  std::optional<UserRecord> Find(const std::string& userId) const;
  // Whether the request carries the secret of that user (false for an unknown one).
  bool Authenticate(const ServiceRequest& request, const std::string& userId) const;
  // The user whose secret the request carries, if any.
  std::optional<std::string> Bearer(const ServiceRequest& request) const;
  void Touch(const std::string& userId) const;

  // The card of a users row read with CARD_COLUMNS.
  static nlohmann::json Card(const storage::Row& row, std::size_t first = 0);
  static inline const char* CARD_COLUMNS = "user_id, name, country, currency, last_seen, level, kind";

 private:
  ServiceContext context;
};

}  // namespace server::backoffice
