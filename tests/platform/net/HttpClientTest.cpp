/*
 * Runs the HTTP client against a cpp-httplib server on loopback and checks what its callbacks are
 * given. A fixture test sends a request, then pumps Poll() in real time until the callback has
 * stored a result or the wait gives up. Request time limits are counted on a manual clock, which
 * moves only when a test advances it, so they can be met to the millisecond. Handlers run on the
 * server's threads, so the state they change for a test is atomic or under a mutex. The frame loop
 * test at the end lets the application drive the client instead.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>

#include "harness/Harness.h"
#include "platform/core/ManualClock.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetBudget.h"
#include "platform/net/UrlEncoding.h"
#include "tests/platform/net/LoopbackWait.h"
#include "tests/support/InputFile.h"
#include "tests/support/LargestAllocation.h"

namespace platform::net {
namespace {

using testing::PollFor;
using testing::PollUntil;

// Gives 257 bytes: 0 to 255 in order and then another 0. A zero at both ends shows up code that
// treats a body as a C string, whether it reads the bytes forwards or reversed.
std::vector<std::uint8_t> AllByteValues() {
  std::vector<std::uint8_t> v;
  for (int i = 0; i < 256; ++i) v.push_back(static_cast<std::uint8_t>(i));
  v.push_back(0);
  return v;
}

// Goes through a file to get the encoded bytes of a 3 by 2 image. The last pixel, (2, 1), differs
// from the others in all four channels, so a mixed-up row, column or alpha shows after decoding.
std::vector<std::uint8_t> PngBytes() {
  image::PixelImage img(3, 2, {10, 20, 30, 255});
  img.Set(2, 1, {200, 100, 50, 128});
  // Per process: ctest runs the cases of this file side by side.
  std::string path = std::string(HW_TEST_BINARY_DIR) + "/http_fixture_" + std::to_string(::getpid()) + ".png";
  EXPECT_TRUE(img.SavePng(path));
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::remove(path.c_str());
  return bytes;
}

// A cpp-httplib server on 127.0.0.1 in a background thread.
class LoopbackServer {
 public:
  // Registers all routes before the port is bound and the thread starts, so no request can meet a
  // half-filled table. The handlers capture this, so the object must stay where it is until the
  // destructor has joined the thread.
  LoopbackServer() {
    server.Get("/text",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server.Get("/header", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("X-Token"), "text/plain");
    });
    // Answers with the content type, two fields as the server decoded them and the raw body, one
    // after another, so a single response shows both what was sent and what it means.
    server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "\n" + req.get_param_value("name") + "\n" +
                          req.get_param_value("a&b=c") + "\n" + req.body,
                      "text/plain");
    });
    // Reverses the body so that a client handing back its own request bytes would not pass for one
    // that read the response.
    server.Post("/bytes", [](const httplib::Request& req, httplib::Response& res) {
      std::string reversed(req.body.rbegin(), req.body.rend());
      res.set_content(reversed, "application/octet-stream");
    });
    server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("boom", "text/plain");
    });
    server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
    server.Get("/image.png", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    // The committed images of tests/platform/net/inputs, as a picture at an address would come.
    server.Get(R"(/inputs/([\w.-]+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(test_support::InputText(req.matches[1].str()), "application/octet-stream");
    });
    // "bytes" bytes of "x" in blocks, with their length announced ("announce=1") or chunked;
    // stops when the client goes.
    server.Get("/stream", [this](const httplib::Request& req, httplib::Response& res) {
      const std::size_t total = std::stoull(req.get_param_value("bytes"));
      // Writes one block of at most 64 KiB for each call, with offset saying how much has gone
      // out. For 100000 bytes the calls send 65536 and then 34464.
      auto send = [this, total](std::size_t offset, httplib::DataSink& sink) {
        static const std::string block(64 * 1024, 'x');
        const std::size_t n = std::min(block.size(), total - offset);
        // A failed write means the client has gone; returning false ends the transfer, and
        // streamed counts only blocks that were accepted.
        if (!sink.write(block.data(), n)) return false;
        streamed += n;
        // A chunked response has no length to stop at, so done() has to end it. It is tested first
        // because a sink may come without one.
        if (offset + n == total && sink.done) sink.done();
        return true;
      };
      if (req.get_param_value("announce") == "1") {
        // The total goes out as the content length, so the client can know the size before any of
        // the body arrives.
        res.set_content_provider(
            total, "application/octet-stream",
            [send](std::size_t offset, std::size_t, httplib::DataSink& sink) { return send(offset, sink); });
      } else {
        res.set_chunked_content_provider(
            "application/octet-stream",
            [send](std::size_t offset, httplib::DataSink& sink) { return send(offset, sink); });
      }
    });
    // Holds the request open until Release() or for 10 s at most. The wait gives up the mutex, so
    // Entered() and Release() can take it meanwhile, and the predicate lets a release that came
    // earlier count.
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex);
      entered = true;
      released.wait_for(lock, std::chrono::seconds(10), [this] { return release; });
      res.set_content("late", "text/plain");
    });
    // Binding here, before the thread starts, means the port is known by the time Url() can be
    // called.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // stop() before the accept loop runs would be lost and the join would never return.
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    // A handler still waiting in "/slow" would otherwise hold up the shutdown until its 10 s were
    // over.
    Release();
    server.stop();
    thread.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  void Release() {
    std::lock_guard lock(mutex);
    release = true;
    released.notify_all();
  }
  bool Entered() {
    std::lock_guard lock(mutex);
    return entered;
  }

  // Filled before the constructor body starts the server and only read afterwards, so the handler
  // needs no lock.
  std::vector<std::uint8_t> png = PngBytes();
  std::atomic<std::size_t> streamed = 0;

 private:
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::mutex mutex;
  std::condition_variable released;
  // Stays true once set, so later requests for "/slow" are answered at once.
  bool release = false;
  bool entered = false;
};

// A port nobody listens on: bound once by the system's choice, then released.
int FreePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  // getsockname reads this as the size of the buffer and writes back the size of the address, so
  // it must be set beforehand.
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  // The address holds the port in network byte order.
  return ntohs(a.sin_port);
}

// Members are destroyed in reverse order: the client goes while its server still runs, and the
// clock goes last.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { core::Clock::Install(clock); }
  void TearDown() override { core::Clock::Install(nullptr); }

  // Sends one request and polls until its callback has run. If none comes, the test is marked as
  // failed and a default response is returned, so callers can go on without a check of their own.
  HttpResponse Fetch(HttpRequest request) {
    std::optional<HttpResponse> got;
    client.Send(std::move(request), [&](const HttpResponse& r) { got = r; });
    PollUntil([this] { client.Poll(); }, [&] { return got.has_value(); });
    EXPECT_TRUE(got.has_value()) << "no result within 10 s";
    return got.value_or(HttpResponse{});
  }

  HttpRequest GetOf(const std::string& path) {
    HttpRequest r;
    r.url = server.Url(path);
    return r;
  }

  std::shared_ptr<core::ManualClock> clock = std::make_shared<core::ManualClock>();
  LoopbackServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, GetDeliversStatusAndBodyOnlyInsidePoll) {
  std::optional<HttpResponse> got;
  client.Get(server.Url("/text"), [&](const HttpResponse& r) { got = r; });
  // Leaves the loopback answer time to arrive while nobody polls; a callback run from a background
  // thread would show in the next check.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(got.has_value());
  PollUntil([this] { client.Poll(); }, [&] { return got.has_value(); });
  ASSERT_TRUE(got.has_value());
  EXPECT_TRUE(got->ok);
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->Text(), "hello");
  EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, RequestHeadersAreSent) {
  HttpRequest r = GetOf("/header");
  r.headers.emplace_back("X-Token", "abc 123");
  EXPECT_EQ(Fetch(r).Text(), "abc 123");
}

TEST_F(HttpClientTest, FormPostEncodesEveryNameAndValue) {
  std::optional<HttpResponse> got;
  // The values hold separators, a plus, a percent sign and UTF-8, and the second name itself
  // contains "&" and "=", so names have to be encoded too.
  FormFields fields = {{"name", "Zoë & Bob=1+1 50% /?#"}, {"a&b=c", "x y"}, {"debug", "false"}};
  client.PostForm(server.Url("/form"), fields, [&](const HttpResponse& r) { got = r; });
  PollUntil([this] { client.Poll(); }, [&] { return got.has_value(); });
  ASSERT_TRUE(got.has_value() && got->ok) << (got ? got->error : "none");
  // The last part compares the raw body with the encoder's own output, which also covers the
  // "debug" field that the server does not echo by itself.
  EXPECT_EQ(got->Text(),
            "application/x-www-form-urlencoded\nZoë & Bob=1+1 50% /?#\nx y\n" + UrlEncoding::EncodeForm(fields));
}

// Encoding works byte by byte: "é" is two bytes in UTF-8 and gives two escapes. A space becomes
// "%20" rather than a plus, and an empty value keeps its equals sign.
TEST(UrlEncodingTest, KeepsOnlyUnreservedBytes) {
  EXPECT_EQ(UrlEncoding::EncodeComponent("aZ09-._~"), "aZ09-._~");
  EXPECT_EQ(UrlEncoding::EncodeComponent("a b+c&d=e%"), "a%20b%2Bc%26d%3De%25");
  EXPECT_EQ(UrlEncoding::EncodeComponent("é"), "%C3%A9");
  EXPECT_EQ(UrlEncoding::EncodeForm({{"k", "1"}, {"j", ""}}), "k=1&j=");
}

TEST_F(HttpClientTest, BinaryPostAndResponseKeepEveryByte) {
  std::optional<HttpResponse> got;
  std::vector<std::uint8_t> sent = AllByteValues();
  client.PostBytes(server.Url("/bytes"), sent, [&](const HttpResponse& r) { got = r; });
  PollUntil([this] { client.Poll(); }, [&] { return got.has_value(); });
  ASSERT_TRUE(got.has_value() && got->ok) << (got ? got->error : "none");
  std::vector<std::uint8_t> expected(sent.rbegin(), sent.rend());
  EXPECT_EQ(got->body, expected);
}

TEST_F(HttpClientTest, AResponseOverItsSizeLimitIsAFailureWithNoBody) {
  HttpRequest r;
  r.method = HttpMethod::Post;
  r.url = server.Url("/bytes");
  r.body = AllByteValues();  // 257 bytes echoed back
  r.maxResponseBytes = r.body.size();
  EXPECT_TRUE(Fetch(r).ok) << "exactly the limit is accepted";
  // The same 257 bytes come back, now against a limit of 256, so the two requests pin the boundary
  // from both sides.
  r.maxResponseBytes = r.body.size() - 1;
  HttpResponse over = Fetch(r);
  EXPECT_FALSE(over.ok);
  EXPECT_TRUE(over.body.empty());
  EXPECT_NE(over.error.find("over 256 bytes"), std::string::npos) << over.error;
}

TEST_F(HttpClientTest, BodiesPastTheLimitFailAsTheyArriveOrFromTheirAnnouncedLength) {
  struct Case {
    const char* name;
    std::size_t bytes;
    bool announce;
    std::size_t limit;  // 0: the setting's
    bool ok;
  };
  const std::size_t setting = NetBudget::MaxResponseBytes();
  // The first case sends 1 GiB with no length given, so only counting arrivals can stop it. The
  // second can be refused from its header. The third shows that a chunked body under the setting
  // still gets through whole.
  for (const Case& c : {Case{"endless chunks, a 1 MiB limit", std::size_t{1} << 30, false, 1u << 20, false},
                        Case{"announced one byte past the setting", setting + 1, true, 0, false},
                        Case{"4 MiB chunked, under the setting", 4u << 20, false, 0, true}}) {
    SCOPED_TRACE(c.name);
    HttpRequest r = GetOf("/stream?bytes=" + std::to_string(c.bytes) + (c.announce ? "&announce=1" : ""));
    if (c.limit != 0) r.maxResponseBytes = c.limit;
    // Read back from the request so that a case with limit 0 checks against the default, which the
    // error text has to name.
    const std::size_t limit = r.maxResponseBytes;
    // The counter belongs to the server and would otherwise carry over from the case before.
    server.streamed = 0;
    test_support::LargestAllocation largest;
    HttpResponse got = Fetch(r);
    EXPECT_EQ(got.ok, c.ok) << got.error;
    if (c.ok) {
      EXPECT_EQ(got.body.size(), c.bytes);
      continue;
    }
    EXPECT_TRUE(got.body.empty());
    EXPECT_NE(got.error.find("over " + std::to_string(limit) + " bytes"), std::string::npos) << got.error;
    // 64 MiB is far below the 1 GiB of the first case, yet leaves room for blocks the server wrote
    // into socket buffers before it noticed that the client had gone.
    EXPECT_LT(server.streamed.load(), std::size_t{64} << 20) << "the transfer was cut, not drained";
    if (test_support::LargestAllocation::Available()) {
      // A buffer that grows by doubling could pass the limit in one step even though the body is
      // refused afterwards.
      EXPECT_LE(largest.Bytes(), limit);
    }
  }
}

TEST_F(HttpClientTest, ErrorStatusesAndRedirectsAreFailures) {
  struct Case {
    std::string path;
    int status;
    std::string body;
  };
  for (const Case& c : {Case{"/missing", 404, ""}, Case{"/fail", 500, "boom"}, Case{"/moved", 302, ""}}) {
    HttpResponse r = Fetch(GetOf(c.path));
    EXPECT_FALSE(r.ok) << c.path;
    EXPECT_EQ(r.status, c.status) << c.path;
    EXPECT_FALSE(r.error.empty()) << c.path;
    // An empty body in the table means that it is not compared. For "/fail" the server's text must
    // reach the caller although the request counts as failed.
    if (!c.body.empty()) {
      EXPECT_EQ(r.Text(), c.body);
    }
  }
}

TEST_F(HttpClientTest, RedirectIsFollowedOnlyWhenAsked) {
  HttpRequest r = GetOf("/moved");
  r.followRedirects = true;
  HttpResponse got = Fetch(r);
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(got.Text(), "hello");
}

TEST_F(HttpClientTest, RefusedConnectionAndBadAddressesAreFailures) {
  // One address is refused by the system, one has a scheme other than http and one is no address
  // at all. Fetch() waits for the callback, so each has to be reported there, with status 0
  // because no server answered.
  for (std::string url : {"http://127.0.0.1:" + std::to_string(FreePort()) + "/", std::string("file:///etc/hostname"),
                          std::string("not a url")}) {
    HttpRequest r;
    r.url = url;
    HttpResponse got = Fetch(r);
    EXPECT_FALSE(got.ok) << url;
    EXPECT_EQ(got.status, 0) << url;
    EXPECT_TRUE(got.body.empty()) << url;
    EXPECT_FALSE(got.error.empty()) << url;
  }
}

TEST_F(HttpClientTest, TimeLimitRunsOnTheSharedClock) {
  std::optional<HttpResponse> got;
  HttpRequest r = GetOf("/slow");
  r.timeoutMs = 5000;
  client.Send(r, [&](const HttpResponse& x) { got = x; });
  // The request must have reached the handler before the clock moves, so that it is a running
  // request that times out.
  ASSERT_TRUE(PollUntil([this] { client.Poll(); }, [&] { return server.Entered(); }));
  // With a limit of 5000, 4999 is still in time and one more millisecond reaches it, so the limit
  // itself already counts as expired.
  clock->Advance(4999);
  client.Poll();
  EXPECT_FALSE(got.has_value());
  clock->Advance(1);
  client.Poll();
  ASSERT_TRUE(got.has_value());
  EXPECT_FALSE(got->ok);
  EXPECT_TRUE(got->timedOut);
  EXPECT_EQ(got->status, 0);
  // Lets the late answer come in after the timeout was delivered; the request must not turn up as
  // pending again.
  server.Release();
  PollFor([this] { client.Poll(); }, 0.2);
  EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
  int calls = 0;
  RequestId slow = client.Get(server.Url("/slow"), [&](const HttpResponse&) { ++calls; });
  RequestId fast = client.Get(server.Url("/text"), [&](const HttpResponse&) { ++calls; });
  ASSERT_TRUE(PollUntil([this] { client.Poll(); }, [&] { return server.Entered(); }));
  // The first cancel finds the request and the second does not, which is how a caller can tell
  // that it is gone.
  EXPECT_TRUE(client.Cancel(slow));
  EXPECT_FALSE(client.Cancel(slow));
  server.Release();
  PollFor([this] { client.Poll(); }, 0.3);
  // The one call belongs to the fast request. Having been delivered, it can no longer be cancelled
  // either.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(client.Cancel(fast));
  EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, CallbackMayCancelARequestThatFinishedInTheSamePoll) {
  // Both time out in one Poll; the first callback cancels the second before it is delivered.
  std::vector<std::string> calls;
  // Captured by reference because the first callback is made before the second id exists. It is
  // read only inside Poll(), by which time the id has been assigned.
  RequestId second = 0;
  HttpRequest r = GetOf("/slow");
  r.timeoutMs = 100;
  client.Send(r, [&](const HttpResponse&) {
    calls.push_back("first");
    EXPECT_TRUE(client.Cancel(second));
  });
  second = client.Send(r, [&](const HttpResponse&) { calls.push_back("second"); });
  // Both requests were sent at the same clock time with a limit of 100, so this single step
  // expires them together.
  clock->Advance(100);
  client.Poll();
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, ImageGetDecodesPixels) {
  std::optional<core::Result<image::PixelImage>> got;
  client.GetImage(server.Url("/image.png"), [&](const core::Result<image::PixelImage>& r) { got = r; });
  PollUntil([this] { client.Poll(); }, [&] { return got.has_value(); });
  ASSERT_TRUE(got.has_value() && *got) << (got ? got->Error().message : "none");
  const image::PixelImage& image = got->Value();
  EXPECT_EQ(image.Width(), 3);
  EXPECT_EQ(image.Height(), 2);
  EXPECT_EQ(image.At(0, 0), (image::Rgba{10, 20, 30, 255}));
  // The alpha of 128 must leave the colour as it was saved; premultiplying would roughly halve the
  // channels.
  EXPECT_EQ(image.At(2, 1), (image::Rgba{200, 100, 50, 128}));
}

TEST_F(HttpClientTest, ImageGetOfNonImageOrMissingIsFailure) {
  // The two cases fail at different stages: "/text" arrives with status 200 and fails in decoding,
  // while "/missing" fails on its status, which the message must carry.
  const struct {
    const char* path;
    const char* says;
  } cases[] = {{"/text", "not an image that decodes"}, {"/missing", "404"}};
  for (const auto& c : cases) {
    std::optional<core::Result<image::PixelImage>> got;
    client.GetImage(server.Url(c.path), [&](const core::Result<image::PixelImage>& r) { got = r; });
    PollUntil([this] { client.Poll(); }, [&] { return got.has_value(); });
    ASSERT_TRUE(got.has_value()) << c.path;
    ASSERT_FALSE(*got) << c.path;
    EXPECT_NE(got->Error().message.find(c.says), std::string::npos) << got->Error().message;
  }
}

TEST_F(HttpClientTest, ImagesFromAnAddressDecodeThroughTheCheckedDecoders) {
  struct Case {
    const char* file;
    bool ok;
  };
  const Case cases[] = {
      {"red-8x4.jpg", true},
      {"jpeg-huffman-overrun.jpg", false},  // a Huffman table of more codes than it may hold
      {"jpeg-18000x18000.jpg", false},      // above the pixel budget
      {"png-16000x16000.png", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::optional<core::Result<image::PixelImage>> got;
    client.GetImage(server.Url(std::string("/inputs/") + c.file),
                    [&](const core::Result<image::PixelImage>& r) { got = r; });
    PollUntil([this] { client.Poll(); }, [&] { return got.has_value(); });
    ASSERT_TRUE(got.has_value());
    ASSERT_EQ(got->Ok(), c.ok) << (got->Ok() ? std::string("decoded") : got->Error().message);
    if (c.ok) {
      EXPECT_EQ((*got)->Width(), 8);
      EXPECT_EQ((*got)->Height(), 4);
      // JPEG is lossy, so the red pixel is checked against bounds instead of exact values.
      EXPECT_GT((*got)->At(3, 2).r, 240);
      EXPECT_LT((*got)->At(3, 2).g, 16);
    } else {
      EXPECT_FALSE(got->Error().message.empty());
    }
  }
}

// Nothing here calls Poll() on the client: once attached, it has to be pumped by the application's
// frames.
TEST(HttpClientFrameLoopTest, AttachedClientDeliversInTheNetworkPhase) {
  LoopbackServer server;
  harness::Harness h;
  ASSERT_TRUE(h.Ready());
  HttpClient client;
  client.AttachTo(h.App());
  std::optional<std::uint64_t> frameOfResult;
  client.Get(server.Url("/text"), [&](const HttpResponse& r) {
    EXPECT_TRUE(r.ok);
    frameOfResult = h.App().FrameCount();
  });
  // Time enough for the answer to arrive, but no frame has run since the request, so nothing may
  // have been delivered.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(frameOfResult.has_value());
  PollUntil([&] { h.Step(1, 16); }, [&] { return frameOfResult.has_value(); });
  EXPECT_TRUE(frameOfResult.has_value());
}

}  // namespace
}  // namespace platform::net
