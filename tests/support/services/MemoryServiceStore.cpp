// The in-memory service store.
#include "support/services/MemoryServiceStore.h"

namespace platform::services {

// Returns a copy. A stored empty string is still a value; only a missing key gives nullopt.
std::optional<std::string> MemoryServiceStore::Read(const std::string& key) const {
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

bool MemoryServiceStore::Write(const std::string& key, const std::string& value) {
  // Checked before the map is touched, so a failed write keeps the old value. Remove ignores this
  // flag.
  if (failWrites) return false;
  values[key] = value;
  return true;
}

}  // namespace platform::services
