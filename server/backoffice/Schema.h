// The back office's tables, the same on SQLite and PostgreSQL. Creating them again changes
// nothing.
#pragma once

#include "server/storage/Database.h"

namespace server::backoffice {

class Schema {
 public:
  static void Create(storage::Database& database);
};

}  // namespace server::backoffice
