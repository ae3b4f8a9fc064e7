// The store in one SQLite file: WAL journal, statements prepared once per text and kept.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "server/storage/Database.h"

// Keeps the store on one SQLite connection, with a map from SQL text to compiled statement that
// Query and single-statement Execute calls share. The destructor finalises the statements and then
// closes the connection.
struct sqlite3;
struct sqlite3_stmt;

namespace server::storage::detail {

class SqliteDatabase : public Database {
 public:
  explicit SqliteDatabase(const std::filesystem::path& file);
  ~SqliteDatabase() override;

  std::vector<Row> Query(std::string_view sql, const std::vector<Value>& params) override;
  void Execute(std::string_view sql) override;
  std::string Kind() const override { return "sqlite"; }
  std::unique_ptr<Database> OpenAnother() const override;

 protected:
  const char* BeginStatement() const override { return "BEGIN IMMEDIATE"; }

 private:
  sqlite3_stmt* Prepared(std::string_view sql);
  [[noreturn]] void Fail(const std::string& what) const;

  // Kept so that OpenAnother can open the same file again.
  std::filesystem::path file;
  sqlite3* db = nullptr;
  // Owned here: Prepared lends these pointers out, and they stay valid until the destructor.
  std::unordered_map<std::string, sqlite3_stmt*> statements;
};

}  // namespace server::storage::detail
