// https verifies the server: a self-signed certificate on loopback is refused.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/net/HttpClient.h"
#include "tests/platform/net/LoopbackWait.h"

namespace platform::net {
namespace {

TEST(HttpsVerificationTest, SelfSignedServerIsAFailure) {
  std::string dir = HW_TEST_BINARY_DIR;
  // The process id keeps test processes that run side by side from overwriting each other's key
  // and certificate.
  std::string stem = dir + "/selfsigned_" + std::to_string(::getpid());
  std::string key = stem + ".key", cert = stem + ".crt";
  // The key is written without a passphrase (-nodes) so that the server can load it unattended.
  std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" + key +
                    "' -out '" + cert + "' >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a certificate here";
  httplib::SSLServer server(cert.c_str(), key.c_str());
  ASSERT_TRUE(server.is_valid());
  server.Get("/secret", [](const httplib::Request&, httplib::Response& res) { res.set_content("data", "text/plain"); });
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  HttpClient client;
  std::optional<HttpResponse> got;
  client.Get("https://127.0.0.1:" + std::to_string(port) + "/secret", [&](const HttpResponse& r) { got = r; });
  testing::PollUntil([&] { client.Poll(); }, [&] { return got.has_value(); });
  // The server is stopped before the first assertion on the result, because a failed ASSERT
  // returns from the test, and destroying a thread that is still joinable ends the whole process.
  server.stop();
  thread.join();
  ASSERT_TRUE(got.has_value());
  EXPECT_FALSE(got->ok);
  EXPECT_TRUE(got->body.empty());
  // The error has to mention the certificate, so that a refused connection or a timeout does not
  // pass for a failed verification.
  EXPECT_NE(got->error.find("certificate"), std::string::npos) << got->error;
}

}  // namespace
}  // namespace platform::net
