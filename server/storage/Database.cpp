// Opening a store, and transactions.
#include "server/storage/Database.h"

#include "server/storage/detail/PostgresDatabase.h"
#include "server/storage/detail/SqliteDatabase.h"

namespace server::storage {

std::unique_ptr<Database> Database::Open(const std::string& postgresConnection,
                                         const std::filesystem::path& sqliteFile) {
  if (!postgresConnection.empty()) return std::make_unique<detail::PostgresDatabase>(postgresConnection);
  return std::make_unique<detail::SqliteDatabase>(sqliteFile);
}

Transaction::Transaction(Database& database) : database(database) { database.Execute("BEGIN"); }

Transaction::~Transaction() {
  if (done) return;
  try {
    database.Execute("ROLLBACK");
  } catch (const DatabaseError&) {
    // The connection is gone; so is the transaction.
  }
}

void Transaction::Commit() {
  database.Execute("COMMIT");
  done = true;
}

}  // namespace server::storage
