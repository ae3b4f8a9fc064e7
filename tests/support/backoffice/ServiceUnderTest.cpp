// The real back office for tests.
#include "tests/support/backoffice/ServiceUnderTest.h"

#include <unistd.h>

#include <atomic>

namespace support::backoffice {

// Builds a back office over a database of its own and starts an HTTP server in front of it, so a
// constructed object already answers at Url(). The destructor takes the layers down in reverse
// order.
std::string StoreName(Store store) { return store == Store::Sqlite ? "Sqlite" : "Postgresql"; }

ServiceUnderTest::ServiceUnderTest(Store store, server::backoffice::ServiceSettings settings,
                                   server::backoffice::BackOfficeHttp::Options options) {
  if (settings.socialTokenKey.empty()) settings.socialTokenKey = SOCIAL_KEY;
  std::unique_ptr<server::storage::Database> database;
  if (store == Store::Postgresql) {
    schema = std::make_unique<ScratchSchema>();
    database = server::storage::Database::Open(schema->Connection(), {});
  } else {
    // The process id keeps test programs apart and the counter keeps instances within one program
    // apart.
    static std::atomic<int> counter{0};
    sqliteFile = std::filesystem::temp_directory_path() /
                 ("hw-backoffice-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".sqlite");
    database = server::storage::Database::Open({}, sqliteFile);
  }
  service = std::make_unique<server::backoffice::BackOfficeService>(std::move(database), std::move(settings));
  // Host, port and log replace whatever the caller passed; port 0 lets the system pick a free one.
  options.host = "127.0.0.1";
  options.port = 0;
  options.log = false;
  http = std::make_unique<server::backoffice::BackOfficeHttp>(*service, std::move(options));
  http->Start();
}

ServiceUnderTest::~ServiceUnderTest() {
  // The HTTP server was built on a reference to the service, so it must go first.
  http.reset();
  service.reset();
  if (!sqliteFile.empty()) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(sqliteFile.string() + suffix);
  }
}

std::string ServiceUnderTest::Url() const { return "http://127.0.0.1:" + std::to_string(Port()) + "/"; }

}  // namespace support::backoffice
