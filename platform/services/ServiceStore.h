// What the local services keep between runs: named text values (JSON documents). The app backs it
// with the local key-value store (local::StoreServiceStore); tests use MemoryServiceStore.
#pragma once

#include <optional>
#include <string>

namespace platform::services {

class ServiceStore {
 public:
  virtual ~ServiceStore() = default;
  virtual std::optional<std::string> Read(const std::string& key) const = 0;
  // False when the value could not be kept.
  virtual bool Write(const std::string& key, const std::string& value) = 0;
  virtual void Remove(const std::string& key) = 0;
};

}  // namespace platform::services
