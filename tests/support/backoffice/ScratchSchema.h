// A schema of its own on the test PostgreSQL server (scripts/test-postgres, started by CTest's
// "postgres" fixture), dropped at the end, so that test programs running side by side never
// see each other's tables.
#pragma once

#include <optional>
#include <string>

namespace support::backoffice {

class ScratchSchema {
 public:
  // Throws std::runtime_error when the test server is not running.
  ScratchSchema();
  ~ScratchSchema();
  ScratchSchema(const ScratchSchema&) = delete;
  ScratchSchema& operator=(const ScratchSchema&) = delete;

  // The server's connection string with this schema as the search path.
  const std::string& Connection() const { return connection; }
  // The test server's connection string, when it runs.
  static std::optional<std::string> ServerConnection();

 private:
  std::string server;
  std::string name;
  std::string connection;
};

}  // namespace support::backoffice
