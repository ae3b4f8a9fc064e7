// Opening a store, and transactions.
#include "server/storage/Database.h"

#include "server/storage/detail/PostgresDatabase.h"
#include "server/storage/detail/SqliteDatabase.h"

namespace server::storage {

// Chooses the store by the connection string and nests transactions by a counter kept on the
// connection. The outermost Transaction has depth 0 and sends BEGIN; one opened inside it has
// depth 1 and sends SAVEPOINT s1, the next s2. Transactions must therefore end in the reverse
// order of their opening.
std::unique_ptr<Database> Database::Open(const std::string& postgresConnection,
                                         const std::filesystem::path& sqliteFile) {
  if (!postgresConnection.empty()) return std::make_unique<detail::PostgresDatabase>(postgresConnection);
  return std::make_unique<detail::SqliteDatabase>(sqliteFile);
}

namespace {

std::string Savepoint(int depth) { return "s" + std::to_string(depth); }

}  // namespace

Transaction::Transaction(Database& database) : database(database), depth(database.openTransactions) {
  database.Execute(depth == 0 ? std::string(database.BeginStatement()) : "SAVEPOINT " + Savepoint(depth));
  ++database.openTransactions;
}

Transaction::~Transaction() {
  if (done) return;
  database.openTransactions = depth;
  try {
    if (depth == 0) {
      database.Execute("ROLLBACK");
    } else {
      // Rolling back to a savepoint leaves it on the stack, so it is released as well.
      database.Execute("ROLLBACK TO SAVEPOINT " + Savepoint(depth) + "; RELEASE SAVEPOINT " + Savepoint(depth));
    }
  } catch (const DatabaseError&) {
    // The connection is gone; so is the transaction.
  }
}

void Transaction::Commit() {
  database.Execute(depth == 0 ? std::string("COMMIT") : "RELEASE SAVEPOINT " + Savepoint(depth));
  database.openTransactions = depth;
  // Set only once the statement has succeeded: when COMMIT throws, the destructor still rolls
  // back.
  done = true;
}

}  // namespace server::storage
