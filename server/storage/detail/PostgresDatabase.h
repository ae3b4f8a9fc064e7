// The store on a PostgreSQL server: one connection, statements prepared once per text (the
// server infers their parameter types) and bound with their values.
#pragma once

#include <string>
#include <unordered_map>

#include "server/storage/Database.h"

struct pg_conn;
struct pg_result;

namespace server::storage::detail {

class PostgresDatabase : public Database {
 public:
  explicit PostgresDatabase(const std::string& connection);
  ~PostgresDatabase() override;

  std::vector<Row> Query(std::string_view sql, const std::vector<Value>& params) override;
  void Execute(std::string_view sql) override;
  std::string Kind() const override { return "postgresql"; }
  std::unique_ptr<Database> OpenAnother() const override;

 private:
  const std::string& Prepared(std::string_view sql);
  [[noreturn]] void Fail(const std::string& what) const;
  // A failed statement's primary message only: its detail may quote the values.
  [[noreturn]] void Fail(const std::string& what, const pg_result* result) const;

  std::string connectionString;
  pg_conn* connection = nullptr;
  std::unordered_map<std::string, std::string> statements;  // text -> prepared name
};

}  // namespace server::storage::detail
