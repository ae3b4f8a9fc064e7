// The real back office, on 127.0.0.1 and a free port, over a store of its own: an SQLite file
// that is removed afterwards, or a scratch schema on the test PostgreSQL server.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/backoffice/BackOfficeHttp.h"
#include "server/backoffice/BackOfficeService.h"
#include "tests/support/backoffice/ScratchSchema.h"

namespace support::backoffice {

enum class Store { Sqlite, Postgresql };

std::string StoreName(Store store);

class ServiceUnderTest {
 public:
  static inline const std::string SOCIAL_KEY = "social-key-for-tests";

  // Settings left empty get the test social key and the system clock; the HTTP server takes the
  // options' limits on a free loopback port, without its log.
  explicit ServiceUnderTest(Store store, server::backoffice::ServiceSettings settings = {},
                            server::backoffice::BackOfficeHttp::Options http = {});
  ~ServiceUnderTest();

  int Port() const { return http->Port(); }
  // "http://127.0.0.1:PORT/", the client's base URL.
  std::string Url() const;
  server::backoffice::BackOfficeService& Service() { return *service; }
  server::backoffice::BackOfficeHttp& Http() { return *http; }

 private:
  std::unique_ptr<ScratchSchema> schema;
  std::filesystem::path sqliteFile;
  std::unique_ptr<server::backoffice::BackOfficeService> service;
  std::unique_ptr<server::backoffice::BackOfficeHttp> http;
};

}  // namespace support::backoffice
