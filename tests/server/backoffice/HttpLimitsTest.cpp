// What the HTTP side of the back office refuses before any call runs: oversized bodies, fields
// and credentials, malformed encodings, unknown paths and file names outside the promotion
// folder.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/backoffice/ServiceUnderTest.h"

namespace server::backoffice {
namespace {

using support::backoffice::ServiceUnderTest;
using support::backoffice::Store;

// Starts a real service on a local port and sends it one HTTP request per table row, comparing the
// status that comes back. The save limit is lowered to 1000 bytes and the promotion folder is a
// scratch directory, so the expected statuses rest on values set here. The last row must succeed,
// which shows that the folder is served and that the 404 rows before it are refusals.
TEST(HttpLimitsTest, RequestsOverALimitOrOutsideTheCallsAreRefused) {
  const auto folder = std::filesystem::temp_directory_path() / ("hw-limits-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "PromoXml");
  std::ofstream(folder / "PromoXml" / "app.xml") << "<p/>";
  // This file exists one level above the promotion folder, just where "../secret.xml" leads, so a
  // 404 for that name can't come from the file being absent.
  std::ofstream(folder / "secret.xml") << "<secret/>";
  ServiceSettings settings;
  settings.promoFolder = folder / "PromoXml";
  settings.maxSaveBytes = 1000;
  ServiceUnderTest service(Store::Sqlite, settings);
  httplib::Client client("127.0.0.1", service.Port());
  const std::string form = "application/x-www-form-urlencoded";
  const struct {
    const char* name;
    // Each request is a closure, sent when the loop reaches its row and not while the table is
    // built.
    std::function<httplib::Result()> send;
    int status;
  } cases[] = {
      {"a body over the largest save and its margin",
       [&] {
         // 1000 + 65536 + 1 = 66537 bytes, a single byte past the save limit plus its 64 KiB
         // margin.
         return client.Post("/SaveGameData.aspx?userId=1", std::string(1000 + 64 * 1024 + 1, 'x'),
                            "application/octet-stream");
       },
       413},
      {"a field over its length",
       [&] { return client.Post("/RegisterUser.aspx", "userId=1&nickName=" + std::string(200, 'n'), form); }, 400},
      {"a form that does not decode", [&] { return client.Post("/KeepAlive.aspx", "userId=%G1", form); }, 400},
      {"a query that does not decode", [&] { return client.Get("/GetGameData.aspx?userId=%"); }, 400},
      {"an over-long bearer",
       [&] {
         return client.Get("/GetGameData.aspx?userId=1", {{"Authorization", "Bearer " + std::string(2000, 'a')}});
       },
       400},
      {"an unknown call", [&] { return client.Get("/Admin.aspx"); }, 404},
      {"a call by the wrong method", [&] { return client.Get("/RegisterUser.aspx"); }, 404},
      {"a promotion name with a path", [&] { return client.Get("/PromoXml/..%2Fsecret.xml"); }, 404},
      {"a promotion name with a path, unencoded", [&] { return client.Get("/PromoXml/../secret.xml"); }, 404},
      {"a missing promotion", [&] { return client.Get("/PromoXml/other.xml"); }, 404},
      {"the promotion", [&] { return client.Get("/PromoXml/app.xml"); }, 200},
  };
  for (const auto& c : cases) {
    const auto result = c.send();
    // An empty result means that no HTTP answer came at all, so there would be no status to read
    // below.
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->status, c.status) << c.name;
    if (c.status == 200) {
      EXPECT_EQ(result->body, "<p/>");
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace server::backoffice
