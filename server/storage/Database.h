// The servers' store: SQLite in one file by default, PostgreSQL when a connection string is
// given. Both run the same SQL, written with $1, $2 ... placeholders, and every statement with
// values is prepared once and bound, never built from the values. A Database is one connection,
// used by one thread at a time (the caller serialises); OpenAnother gives another connection to
// the same store, for readers that run beside the writer.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "server/storage/Row.h"
#include "server/storage/Value.h"

namespace server::storage {

// A failed statement or connection: the store's own message (never the bound values).
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Database {
 public:
  virtual ~Database() = default;

  // Runs one statement with its values; the rows it gives (none for most writes).
  virtual std::vector<Row> Query(std::string_view sql, const std::vector<Value>& params = {}) = 0;
  // Runs fixed SQL that takes no values (schema, transaction control); several statements may
  // be separated by ";".
  virtual void Execute(std::string_view sql) = 0;
  // "sqlite" or "postgresql".
  virtual std::string Kind() const = 0;
  // A new connection to the same store (the same file, the same connection string).
  virtual std::unique_ptr<Database> OpenAnother() const = 0;

  // PostgreSQL when the connection string is not empty, else SQLite in the file (its folder
  // is made). Throws DatabaseError when the store cannot be opened.
  static std::unique_ptr<Database> Open(const std::string& postgresConnection, const std::filesystem::path& sqliteFile);

 protected:
  // The statement that opens an outermost transaction.
  virtual const char* BeginStatement() const { return "BEGIN"; }

 private:
  friend class Transaction;
  int openTransactions = 0;
};

// BEGIN now, COMMIT by Commit, ROLLBACK when left without it. Inside another transaction of the
// same connection it is a savepoint: Commit releases it into the outer one, and leaving without
// Commit undoes only its own changes. SQLite's outermost BEGIN takes the write lock at once
// (IMMEDIATE), so that two writers of one file wait for each other instead of failing.
class Transaction {
 public:
  explicit Transaction(Database& database);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Database& database;
  int depth;
  bool done = false;
};

}  // namespace server::storage
