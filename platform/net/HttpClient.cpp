/*
 * Runs HTTP transfers on libcurl's multi interface and turns each outcome into one callback. Send
 * builds a Transfer, keyed by its id, and gives its handle to curl; Poll then moves the transfers
 * on, collects the ended ones, expires the late ones and delivers the results. Every outcome
 * passes through the `finished` queue, so callbacks run from Poll and not from inside Send. The
 * other request methods are built on Send. There are no locks, so all calls belong on one thread.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <exception>
#include <map>
#include <mutex>

#include "platform/core/Clock.h"
#include "platform/core/Trace.h"
#include "platform/image/OutsideImage.h"
#include "platform/net/UrlEncoding.h"
#include "platform/runtime/Application.h"

namespace platform::net {
namespace {

// Everything curl points to during one transfer. It must stay at one address while the handle
// lives, because curl keeps raw pointers to it, to its error text and to its body; hence the
// unique_ptr in `active`.
struct Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::vector<std::uint8_t> requestBody;
  std::vector<std::uint8_t> responseBody;
  HttpCallback done;
  double deadline = 0;  // 0: none
  std::size_t maxResponseBytes = 0;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The handle goes first, since it still refers to the header list.
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (headers != nullptr) curl_slist_free_all(headers);
  }
};

struct Finished {
  RequestId id;
  HttpCallback done;
  HttpResponse response;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  auto& body = transfer->responseBody;
  const std::size_t n = size * count;
  // The subtraction cannot wrap, as the body never grows past the limit. With a limit of 100 and
  // 90 bytes held, a chunk of 10 fits and one of 11 ends the transfer.
  if (n > transfer->maxResponseBytes - body.size()) {
    transfer->tooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  // Grows by doubling but never past the limit, so the body's block stays within it.
  if (body.size() + n > body.capacity())
    body.reserve(std::min(std::max(body.capacity() * 2, body.size() + n), transfer->maxResponseBytes));
  body.insert(body.end(), data, data + n);
  return n;
}

void GlobalInit() {
  static std::once_flag once;
  // curl's global setup is process-wide, so further clients skip it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void Configure(Transfer& t, const HttpRequest& request) {
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  // A body announced longer than the limit ends before any of it arrives (0 would mean none).
  if (t.maxResponseBytes > 0)
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxResponseBytes));
  // Lets CollectDone get from a curl handle back to its Transfer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  // Without this curl waits for a "100 Continue" before sending a large body.
  t.headers = curl_slist_append(t.headers, "Expect:");
  for (const auto& [name, value] : request.headers) {
    t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
  if (request.method == HttpMethod::Post) {
    // curl does not copy CURLOPT_POSTFIELDS, so the bytes are kept in the Transfer, which outlives
    // the sending; the caller's request is gone when Send returns.
    t.requestBody = request.body;
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.requestBody.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.requestBody.data());
  }
}

// Moves the body out of the transfer, so it is called once, just before the transfer is finished.
HttpResponse ResponseOf(Transfer& t, CURLcode code) {
  HttpResponse r;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = static_cast<int>(status);
  r.body = std::move(t.responseBody);
  // Tested before the general error, because a body cut off by WriteBody would otherwise be
  // reported as a mere write error. The partial body is dropped.
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    r.body.clear();
    r.error = "response body over " + std::to_string(t.maxResponseBytes) + " bytes";
  } else if (code != CURLE_OK) {
    r.error = t.errorText[0] != '\0' ? t.errorText : curl_easy_strerror(code);
  } else if (r.status < 200 || r.status > 299) {
    // The body stays in the response, so a callback can still read what a 404 page says.
    r.error = "HTTP status " + std::to_string(r.status);
  } else {
    r.ok = true;
  }
  return r;
}

HttpResponse FailureOf(const std::string& error, bool timedOut = false) {
  HttpResponse r;
  r.error = error;
  r.timedOut = timedOut;
  return r;
}

}  // namespace

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  std::map<RequestId, std::unique_ptr<Transfer>> active;  // by id: time-outs end in request order
  std::deque<Finished> finished;
  RequestId nextId = 1;
  bool delivering = false;
  runtime::Application* app = nullptr;
  runtime::Application::HookId hook = 0;

  // Ends an active transfer and queues its result. The handle leaves the multi before erasing
  // destroys it, and the callback is moved out first because it would go with the transfer. An
  // unknown id is ignored.
  void Finish(RequestId id, HttpResponse response) {
    auto it = active.find(id);
    if (it == active.end()) return;
    curl_multi_remove_handle(multi, it->second->easy);
    finished.push_back(Finished{id, std::move(it->second->done), std::move(response)});
    active.erase(it);
  }

  void CollectDone() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      if (t == nullptr) continue;
      // The message is read in full before Finish removes the handle, which makes the message
      // invalid.
      Finish(t->id, ResponseOf(*t, msg->data.result));
    }
  }

  void ExpireLate(double now) {
    // Ids are gathered first, as Finish erases from the map being walked.
    std::vector<RequestId> late;
    for (const auto& [id, t] : active) {
      if (t->deadline > 0 && now >= t->deadline) late.push_back(id);
    }
    for (RequestId id : late) Finish(id, FailureOf("request timed out", true));
  }

  // Each entry leaves the queue before its callback runs, so a callback may send, cancel or clear
  // requests without disturbing the loop. A request that fails at once inside a callback is queued
  // and delivered in this same run. A standard exception is traced and does not hold up the
  // results behind it.
  void Deliver() {
    delivering = true;
    while (!finished.empty()) {
      Finished f = std::move(finished.front());
      finished.pop_front();
      if (!f.done) continue;
      try {
        f.done(f.response);
      } catch (const std::exception& e) {
        core::Trace(std::string("net: HTTP callback threw: ") + e.what());
      }
    }
    delivering = false;
  }
};

HttpClient::HttpClient() : impl(std::make_unique<Impl>()) {
  GlobalInit();
  impl->multi = curl_multi_init();
  instance = this;
}

HttpClient::~HttpClient() {
  // The stored pointer is used only while it is still the current application, so a client that
  // outlives its application does not reach into it.
  if (impl->app != nullptr && runtime::Application::getInstance() == impl->app) {
    impl->app->RemoveFrameHook(impl->hook);
  }
  // Handles are detached before they are destroyed, and the multi is cleaned up last.
  for (auto& [id, t] : impl->active) curl_multi_remove_handle(impl->multi, t->easy);
  impl->active.clear();
  curl_multi_cleanup(impl->multi);
  if (instance == this) instance = nullptr;
}

RequestId HttpClient::Send(HttpRequest request, HttpCallback done) {
  RequestId id = impl->nextId++;
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->done = std::move(done);
  t->maxResponseBytes = request.maxResponseBytes;
  if (request.timeoutMs > 0) t->deadline = core::Clock::Current().NowMs() + request.timeoutMs;
  t->easy = curl_easy_init();
  if (t->easy == nullptr) {
    // Even an immediate failure waits for the next Poll, so the caller has the id before the
    // callback runs.
    impl->finished.push_back(Finished{id, std::move(t->done), FailureOf("could not create a transfer")});
    return id;
  }
  Configure(*t, request);
  if (curl_multi_add_handle(impl->multi, t->easy) != CURLM_OK) {
    impl->finished.push_back(Finished{id, std::move(t->done), FailureOf("could not start the transfer")});
    return id;
  }
  impl->active.emplace(id, std::move(t));
  return id;
}

RequestId HttpClient::Get(const std::string& url, HttpCallback done) {
  HttpRequest r;
  r.url = url;
  return Send(std::move(r), std::move(done));
}

RequestId HttpClient::PostText(const std::string& url, const std::string& text, HttpCallback done,
                               const std::string& contentType) {
  return PostBytes(url, std::vector<std::uint8_t>(text.begin(), text.end()), std::move(done), contentType);
}

RequestId HttpClient::PostBytes(const std::string& url, std::vector<std::uint8_t> bytes, HttpCallback done,
                                const std::string& contentType) {
  HttpRequest r;
  r.method = HttpMethod::Post;
  r.url = url;
  r.body = std::move(bytes);
  r.headers.emplace_back("Content-Type", contentType);
  return Send(std::move(r), std::move(done));
}

RequestId HttpClient::PostForm(const std::string& url, const FormFields& fields, HttpCallback done) {
  return PostText(url, UrlEncoding::EncodeForm(fields), std::move(done), "application/x-www-form-urlencoded");
}

RequestId HttpClient::GetImage(const std::string& url, HttpImageCallback done) {
  // Wraps the image callback in an ordinary one, so limits, time-outs and cancelling work as for
  // any GET. Transfer failures carry offset 0; decoding failures carry the decoder's offset.
  return Get(url, [done = std::move(done)](const HttpResponse& response) {
    if (!done) return;
    if (!response.ok) {
      done(core::Error{"http: " + response.error, 0});
      return;
    }
    auto decoded = image::OutsideImage::Decode(response.body);
    if (!decoded) {
      done(core::Error{"http: the body is not an image that decodes: " + decoded.Error().message,
                       decoded.Error().offset});
      return;
    }
    done(decoded);
  });
}

// Looks among the running transfers, then among results not delivered yet. A callback that cancels
// its own request gets false, since Deliver has already taken it off the queue.
bool HttpClient::Cancel(RequestId id) {
  auto it = impl->active.find(id);
  if (it != impl->active.end()) {
    curl_multi_remove_handle(impl->multi, it->second->easy);
    impl->active.erase(it);
    return true;
  }
  auto f = std::find_if(impl->finished.begin(), impl->finished.end(), [id](const Finished& x) { return x.id == id; });
  if (f == impl->finished.end()) return false;
  impl->finished.erase(f);
  return true;
}

void HttpClient::CancelAll() {
  for (auto& [id, t] : impl->active) curl_multi_remove_handle(impl->multi, t->easy);
  impl->active.clear();
  impl->finished.clear();
}

std::size_t HttpClient::PendingCount() const { return impl->active.size() + impl->finished.size(); }

void HttpClient::Poll() {
  // A callback that calls Poll returns here at once, so deliveries do not nest.
  if (impl->delivering) return;
  int running = 0;
  curl_multi_perform(impl->multi, &running);
  // Collecting comes before expiring, so a transfer that completes in the same poll as its
  // deadline counts as completed.
  impl->CollectDone();
  impl->ExpireLate(core::Clock::Current().NowMs());
  impl->Deliver();
}

void HttpClient::AttachTo(runtime::Application& app) {
  // Attaching again first removes the earlier hook, otherwise Poll would run twice a frame.
  if (impl->app != nullptr && runtime::Application::getInstance() == impl->app) {
    impl->app->RemoveFrameHook(impl->hook);
  }
  impl->app = &app;
  impl->hook = app.AddFrameHook(runtime::FramePhase::Network, [this](double) { Poll(); });
}

}  // namespace platform::net
