// A service store in memory, for tests: its values are open to the test, and writes can be made
// to fail.
#pragma once

#include <map>

#include "platform/services/ServiceStore.h"

namespace platform::services {

class MemoryServiceStore : public ServiceStore {
 public:
  std::optional<std::string> Read(const std::string& key) const override;
  bool Write(const std::string& key, const std::string& value) override;
  void Remove(const std::string& key) override { values.erase(key); }

  // A test makes writes fail to see a service survive it.
  bool failWrites = false;
  std::map<std::string, std::string> values;
};

}  // namespace platform::services
