// One inbox message as the back office keeps it.
#pragma once

#include <cstdint>
#include <string>

namespace server::backoffice {

struct StoredMessage {
  std::string id;
  std::string to;
  std::string fromUserId;
  std::string fromName;
  std::int32_t kind = 0;
  std::string payload;
  std::int64_t sentAt = 0;
  // The store's order of all messages (a later one has a higher number).
  std::int64_t seq = 0;
};

}  // namespace server::backoffice
