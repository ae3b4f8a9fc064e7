// Service documents as byte values of the local store.
#include "platform/services/local/StoreServiceStore.h"

namespace platform::services::local {

// A read that fails looks the same to the caller as a missing key, while a stored empty value
// comes back as an empty string.
std::optional<std::string> StoreServiceStore::Read(const std::string& key) const {
  if (!store) return std::nullopt;
  auto value = store->Get(STORE_NAME, key);
  if (value.status != store::ReadStatus::Found) return std::nullopt;
  return std::string(value.bytes.begin(), value.bytes.end());
}

bool StoreServiceStore::Write(const std::string& key, const std::string& value) {
  if (!store) return false;
  // A view of the caller's bytes, not a copy. The explicit size keeps zero bytes inside the value.
  std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(value.data()), value.size());
  return store->Set(STORE_NAME, key, bytes);
}

void StoreServiceStore::Remove(const std::string& key) {
  if (store) store->Remove(STORE_NAME, key);
}

}  // namespace platform::services::local
