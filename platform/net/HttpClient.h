// Asynchronous HTTP on one thread: transfers run inside Poll(), which the frame loop calls in its
// network phase, and every result reaches its callback there, on the main thread, exactly once
// (never for a cancelled request). Redirects are off unless a request asks for them; https
// always verifies the peer and its host name; only http and https addresses are accepted.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Result.h"
#include "platform/image/PixelImage.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace platform::runtime {
class Application;
}  // namespace platform::runtime

namespace platform::net {

using RequestId = std::uint64_t;
using HttpCallback = std::function<void(const HttpResponse&)>;
// The decoded RGBA pixels, or why there are none: the transfer failed (the response's error) or
// the body is not an image that decodes.
using HttpImageCallback = std::function<void(const core::Result<image::PixelImage>&)>;
using FormFields = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client made last (the app's), or nullptr.
  static HttpClient* getInstance() { return instance; }

  RequestId Send(HttpRequest request, HttpCallback done);
  RequestId Get(const std::string& url, HttpCallback done);
  RequestId PostText(const std::string& url, const std::string& text, HttpCallback done,
                     const std::string& contentType = "text/plain; charset=utf-8");
  RequestId PostBytes(const std::string& url, std::vector<std::uint8_t> bytes, HttpCallback done,
                      const std::string& contentType = "application/octet-stream");
  // Body application/x-www-form-urlencoded, every name and value percent-encoded.
  RequestId PostForm(const std::string& url, const FormFields& fields, HttpCallback done);
  // GET whose body is decoded into RGBA pixels; a body that does not decode is a failure.
  RequestId GetImage(const std::string& url, HttpImageCallback done);

  // Drops the request; its callback is never called. False when it is no longer pending.
  bool Cancel(RequestId id);
  void CancelAll();
  std::size_t PendingCount() const;

  // Moves every transfer on without blocking, ends the ones past their time limit and calls
  // the callbacks of the finished ones.
  void Poll();
  // Polls in the application's network phase until this client is destroyed.
  void AttachTo(runtime::Application& app);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
  static inline HttpClient* instance = nullptr;
};

}  // namespace platform::net
