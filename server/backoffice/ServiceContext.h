// What every back-office call works with: the connection it runs on, the settings, and what is
// to be done once its writes are committed (a message kept goes to its receiver's live link only
// then).
#pragma once

#include <functional>
#include <vector>

#include "server/backoffice/ServiceSettings.h"
#include "server/storage/Database.h"

namespace server::backoffice {

struct ServiceContext {
  storage::Database& db;
  const ServiceSettings& settings;
  // Null where the call runs on a reader, which commits nothing.
  std::vector<std::function<void()>>* afterCommit = nullptr;

  std::int64_t Now() const { return static_cast<std::int64_t>(settings.now()); }
  void AfterCommit(std::function<void()> action) const {
    if (afterCommit) afterCommit->push_back(std::move(action));
  }
};

}  // namespace server::backoffice
