// The service store of the app: the service documents in the device's local key-value store,
// under one store name of their own.
#pragma once

#include <memory>

#include "platform/services/ServiceStore.h"
#include "platform/store/LocalStore.h"

namespace platform::services::local {

class StoreServiceStore : public ServiceStore {
 public:
  static inline const std::string STORE_NAME = "hedgewick.services";

  explicit StoreServiceStore(std::shared_ptr<store::LocalStore> store) : store(std::move(store)) {}

  std::optional<std::string> Read(const std::string& key) const override;
  bool Write(const std::string& key, const std::string& value) override;
  void Remove(const std::string& key) override;

 private:
  std::shared_ptr<store::LocalStore> store;
};

}  // namespace platform::services::local
