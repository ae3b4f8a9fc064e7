// What every back-office call works with: the store and the settings.
#pragma once

#include "server/backoffice/ServiceSettings.h"
#include "server/storage/Database.h"

namespace server::backoffice {

struct ServiceContext {
  storage::Database& db;
  const ServiceSettings& settings;

  std::int64_t Now() const { return static_cast<std::int64_t>(settings.now()); }
};

}  // namespace server::backoffice
