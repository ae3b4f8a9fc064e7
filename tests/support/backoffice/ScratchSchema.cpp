// Scratch schemas on the test PostgreSQL server.
#include "tests/support/backoffice/ScratchSchema.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

#include "server/storage/Database.h"

namespace support::backoffice {

// Gives each object its own PostgreSQL schema, created in the constructor and dropped with its
// contents in the destructor. The server's connection string is the first line of a file; a
// missing file or an empty line means no server.
std::optional<std::string> ScratchSchema::ServerConnection() {
  std::ifstream in(HW_POSTGRES_CONNINFO_FILE);
  std::string line;
  if (!in || !std::getline(in, line) || line.empty()) return std::nullopt;
  return line;
}

ScratchSchema::ScratchSchema() {
  auto found = ServerConnection();
  if (!found) throw std::runtime_error("no test PostgreSQL server (run the tests through ctest or ./test)");
  server = *found;
  static std::atomic<int> counter{0};
  // The process id separates parallel programs and the counter separates objects within one:
  // process 4321 makes t4321_0, then t4321_1.
  name = "t" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
  server::storage::Database::Open(server, {})->Execute("CREATE SCHEMA " + name);
  // Sessions opened with this string resolve unqualified table names in the new schema.
  connection = server + " options='-csearch_path=" + name + "'";
}

ScratchSchema::~ScratchSchema() {
  try {
    server::storage::Database::Open(server, {})->Execute("DROP SCHEMA " + name + " CASCADE");
  } catch (const std::exception&) {
    // The server is gone already; its folder goes with the fixture's cleanup.
  }
}

}  // namespace support::backoffice
