// The back office's HTTP server: the accept loop with its caps, and one connection's cycle of
// idle wait, request head, body, call and reply, each under its own time limit.
#include "server/backoffice/BackOfficeHttp.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "server/backoffice/FormReader.h"

namespace server::backoffice {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

constexpr std::size_t MAX_CREDENTIAL = 1024;
// What a refused connection may still send before it is cut: the rest of an over-long body is
// read and dropped for a moment, so that the client reads the refusal instead of a reset.
constexpr std::size_t LINGER_BYTES = std::size_t{8} << 20;
constexpr std::chrono::milliseconds LINGER_TIME{2000};
constexpr std::size_t KEPT_BUFFER_BYTES = 64 * 1024;

using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

std::string Header(const Request& in, http::field field) {
  const auto it = in.find(field);
  return it == in.end() ? std::string() : std::string(it->value());
}

// The request as the service reads it, or nothing when a part of it is over a limit or does
// not read.
std::optional<ServiceRequest> Read(Request& in) {
  ServiceRequest request;
  request.method = std::string(in.method_string());
  const std::string_view target = in.target();
  const auto question = target.find('?');
  request.path = std::string(target.substr(0, question));
  if (question != std::string_view::npos) {
    auto query = FormReader::Parse(target.substr(question + 1));
    if (!query) return std::nullopt;
    request.query = std::move(query).Value();
  }
  if (Header(in, http::field::content_type).rfind("application/x-www-form-urlencoded", 0) == 0) {
    auto form = FormReader::Parse(in.body());
    if (!form) return std::nullopt;
    request.form = std::move(form).Value();
  } else {
    request.body = std::move(in.body());
  }
  const std::string authorization = Header(in, http::field::authorization);
  const std::string scheme = "Bearer ";
  if (authorization.rfind(scheme, 0) == 0) request.bearer = authorization.substr(scheme.size());
  const auto social = in.find("X-Social-Token");
  if (social != in.end()) request.socialToken = std::string(social->value());
  if (request.bearer.size() > MAX_CREDENTIAL || request.socialToken.size() > MAX_CREDENTIAL) return std::nullopt;
  return request;
}

// A path as it goes into the log: control characters become "?".
std::string Printable(std::string_view text) {
  std::string out(text.substr(0, 200));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

}  // namespace

namespace {
class Connection;
}  // namespace

// One thread's event loop with the connections it serves, and the sweep that closes those past
// their time limit: a connection's reads, its call and its writes all run on that one thread, so
// a request goes from the socket to the store and back with no hand-over between threads, and
// the limits need no timer per operation.
struct Worker {
  // Before the loop: connections that the loop still holds when it goes take themselves off.
  std::vector<Connection*> connections;
  asio::io_context io{1};
  asio::steady_timer sweep{io};
  std::thread thread;
};

struct BackOfficeHttp::Server {
  Server(BackOfficeService& service, Options options)
      : service(service), options(std::move(options)), maxBody(service.Settings().maxSaveBytes + 64 * 1024) {}

  bool Bind();
  void Accept();
  void OnAccepted(tcp::socket socket, Worker& worker);
  // False when the address has its share of connections, or the server its whole.
  bool Admit(const asio::ip::address& address);
  void Release(const asio::ip::address& address);
  void Log(const std::string& method, std::string_view path, int status, double ms);
  void Sweep(Worker& worker);

  BackOfficeService& service;
  const Options options;
  const std::size_t maxBody;
  int port = 0;

  // Declared before the loops, so that connections a loop still holds when it goes can give
  // their counts back.
  mutable std::mutex mutex;
  std::map<asio::ip::address, std::size_t> perAddress;
  std::size_t open = 0;
  std::mutex logMutex;

  std::vector<std::unique_ptr<Worker>> workers;
  std::size_t nextWorker = 0;
  // The listening socket lives on the first loop.
  std::unique_ptr<tcp::acceptor> acceptor;
  std::unique_ptr<asio::steady_timer> retryAccept;
};

namespace {

using TimePoint = std::chrono::steady_clock::time_point;
constexpr std::chrono::milliseconds SWEEP_PERIOD{50};

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(BackOfficeHttp::Server& server, Worker& worker, tcp::socket socket, asio::ip::address address)
      : server(server), worker(worker), socket(std::move(socket)), address(std::move(address)) {
    worker.connections.push_back(this);
  }
  ~Connection() {
    std::erase(worker.connections, this);
    server.Release(address);
  }

  void Start() {
    beast::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    AwaitRequest();
  }

  // On the sweep: a connection past its limit goes (its pending read or write ends at once).
  void CloseIfLate(TimePoint now) {
    if (now > deadline) Close();
  }

 private:
  const BackOfficeHttp::Options& options() const { return server.options; }
  void Limit(std::chrono::milliseconds time) { deadline = std::chrono::steady_clock::now() + time; }

  // Waits, within the idle limit, for the first byte of the next request (pipelined bytes may be
  // there already).
  void AwaitRequest() {
    if (buffer.size() > 0) {
      ReadHead();
      return;
    }
    Limit(options().idleLimit);
    socket.async_read_some(buffer.prepare(4096),
                           [self = shared_from_this()](const beast::error_code& error, std::size_t n) {
                             if (error) return self->Close();
                             self->buffer.commit(n);
                             self->ReadHead();
                           });
  }

  // The head and the body share one deadline from the request's first byte.
  void ReadHead() {
    parser.emplace();
    parser->header_limit(static_cast<std::uint32_t>(options().maxHeadBytes));
    parser->body_limit(server.maxBody);
    started = std::chrono::steady_clock::now();
    Limit(options().requestDeadline);
    http::async_read_header(socket, buffer, *parser,
                            [self = shared_from_this()](const beast::error_code& error, std::size_t) {
                              if (error) return self->Refuse(error);
                              const auto& head = self->parser->get();
                              const auto expect = head.find(http::field::expect);
                              if (expect != head.end() && beast::iequals(expect->value(), "100-continue")) {
                                self->continueAnswer.emplace(http::status::continue_, head.version());
                                http::async_write(self->socket, *self->continueAnswer,
                                                  [self](const beast::error_code& written, std::size_t) {
                                                    if (written) return self->Close();
                                                    self->ReadBody();
                                                  });
                                return;
                              }
                              self->ReadBody();
                            });
  }

  void ReadBody() {
    if (parser->is_done()) return Answer();
    // A body of a known length is read in as few reads as it takes, not a few KiB at a time.
    if (const auto length = parser->content_length(); length && *length > buffer.capacity() - buffer.size())
      buffer.reserve(buffer.size() + static_cast<std::size_t>(*length));
    http::async_read(socket, buffer, *parser, [self = shared_from_this()](const beast::error_code& error, std::size_t) {
      if (error) return self->Refuse(error);
      self->Answer();
    });
  }

  // A request that could not be read whole: over a limit, malformed, too slow or cut off.
  void Refuse(const beast::error_code& error) {
    if (!open) return;
    if (error == http::error::body_limit) return Reply(413);
    if (error == http::error::header_limit) return Reply(431);
    if (error == http::error::end_of_stream || error == http::error::partial_message || error == asio::error::eof ||
        error == asio::error::connection_reset || error == asio::error::operation_aborted ||
        error == asio::error::bad_descriptor)
      return Close();
    Reply(400);
  }

  // An answer of the server's own, after which the connection goes.
  void Reply(int status) {
    ServiceReply reply;
    reply.status = status;
    Send(std::move(reply), false, 11);
  }

  void Answer() {
    Request in = parser->release();
    parser.reset();
    const bool keepAlive = in.keep_alive();
    auto request = Read(in);
    ServiceReply reply = ServiceReply::BadRequest();
    if (request && (request->method == "GET" || request->method == "POST")) {
      reply = server.service.Handle(*request);
    } else if (request) {
      reply = ServiceReply::NotFound();
    }
    if (options().log) {
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
      server.Log(std::string(in.method_string()), in.target().substr(0, in.target().find('?')), reply.status, ms);
    }
    Send(std::move(reply), keepAlive, in.version());
  }

  void Send(ServiceReply reply, bool keepAlive, unsigned version) {
    response.emplace(static_cast<http::status>(reply.status), version);
    if (!reply.body.empty() || reply.status == 200) response->set(http::field::content_type, reply.contentType);
    response->body() = std::move(reply.body);
    response->keep_alive(keepAlive);
    response->prepare_payload();
    Limit(options().writeDeadline);
    http::async_write(socket, *response,
                      [self = shared_from_this(), keepAlive](const beast::error_code& error, std::size_t) {
                        self->response.reset();
                        if (error) return self->Close();
                        if (!keepAlive) return self->Linger();
                        // A large body's room goes back between requests; a kept connection
                        // holds a few KiB.
                        if (self->buffer.capacity() > KEPT_BUFFER_BYTES && self->buffer.size() == 0)
                          self->buffer.shrink_to_fit();
                        self->AwaitRequest();
                      });
  }

  // Closes the sending side and drops what the client still sends, for a moment, so that the
  // answer is read before the connection goes.
  void Linger() {
    beast::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_send, ignored);
    buffer.consume(buffer.size());
    Limit(LINGER_TIME);
    Drain();
  }
  void Drain() {
    socket.async_read_some(buffer.prepare(16 * 1024),
                           [self = shared_from_this()](const beast::error_code& error, std::size_t n) {
                             self->drained += n;
                             if (error || self->drained > LINGER_BYTES) return self->Close();
                             self->Drain();
                           });
  }

  void Close() {
    if (!open) return;
    open = false;
    beast::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
  }

  BackOfficeHttp::Server& server;
  Worker& worker;
  tcp::socket socket;
  asio::ip::address address;
  beast::flat_buffer buffer;
  std::optional<http::request_parser<http::string_body>> parser;
  std::optional<http::response<http::empty_body>> continueAnswer;
  std::optional<Response> response;
  TimePoint started;
  TimePoint deadline = TimePoint::max();
  std::size_t drained = 0;
  bool open = true;
};

}  // namespace

bool BackOfficeHttp::Server::Bind() {
  const std::size_t count = std::max<std::size_t>(1, options.threads);
  for (std::size_t k = 0; k < count; ++k) workers.push_back(std::make_unique<Worker>());
  acceptor = std::make_unique<tcp::acceptor>(workers.front()->io);
  retryAccept = std::make_unique<asio::steady_timer>(workers.front()->io);
  beast::error_code error;
  const auto address = asio::ip::make_address(options.host, error);
  if (error) return false;
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(options.port));
  acceptor->open(endpoint.protocol(), error);
  // Address reuse lets a restarted server bind at once; no port sharing, so a second server on
  // the same port fails to start instead of taking half the requests.
  if (!error) acceptor->set_option(asio::socket_base::reuse_address(true), error);
  if (!error) acceptor->bind(endpoint, error);
  if (!error) acceptor->listen(asio::socket_base::max_listen_connections, error);
  if (error) {
    acceptor->close(error);
    return false;
  }
  port = acceptor->local_endpoint().port();
  return true;
}

void BackOfficeHttp::Server::Accept() {
  Worker& worker = *workers[nextWorker++ % workers.size()];
  acceptor->async_accept(worker.io, [this, &worker](const beast::error_code& error, tcp::socket socket) {
    if (error == asio::error::operation_aborted || !acceptor->is_open()) return;
    if (error) {
      // Out of descriptors, most likely: try again shortly rather than spin.
      retryAccept->expires_after(std::chrono::milliseconds(50));
      retryAccept->async_wait([this](const beast::error_code& waited) {
        if (!waited) Accept();
      });
      return;
    }
    OnAccepted(std::move(socket), worker);
    Accept();
  });
}

void BackOfficeHttp::Server::OnAccepted(tcp::socket socket, Worker& worker) {
  beast::error_code error;
  const auto remote = socket.remote_endpoint(error);
  if (error || !Admit(remote.address())) {
    socket.close(error);
    return;
  }
  // The connection starts on its own loop's thread.
  asio::post(worker.io, [this, &worker, s = std::make_shared<tcp::socket>(std::move(socket)), a = remote.address()] {
    std::make_shared<Connection>(*this, worker, std::move(*s), a)->Start();
  });
}

void BackOfficeHttp::Server::Sweep(Worker& worker) {
  worker.sweep.expires_after(SWEEP_PERIOD);
  worker.sweep.async_wait([this, &worker](const beast::error_code& error) {
    if (error) return;
    const auto now = std::chrono::steady_clock::now();
    // A close ends the connection's pending operation; it goes once that handler has run.
    const auto all = worker.connections;
    for (Connection* c : all) c->CloseIfLate(now);
    Sweep(worker);
  });
}

bool BackOfficeHttp::Server::Admit(const asio::ip::address& address) {
  std::lock_guard lock(mutex);
  auto& count = perAddress[address];
  if (open >= options.maxConnections || count >= options.maxConnectionsPerAddress) {
    if (count == 0) perAddress.erase(address);
    return false;
  }
  ++count;
  ++open;
  return true;
}

void BackOfficeHttp::Server::Release(const asio::ip::address& address) {
  std::lock_guard lock(mutex);
  const auto it = perAddress.find(address);
  if (it != perAddress.end() && --it->second == 0) perAddress.erase(it);
  --open;
}

void BackOfficeHttp::Server::Log(const std::string& method, std::string_view path, int status, double ms) {
  std::lock_guard lock(logMutex);
  std::printf("backoffice: %s %s %d (%.1f ms)\n", Printable(method).c_str(), Printable(path).c_str(), status, ms);
  std::fflush(stdout);
}

BackOfficeHttp::BackOfficeHttp(BackOfficeService& backOffice, Options options)
    : server(std::make_shared<Server>(backOffice, std::move(options))) {
  if (server->Bind()) port = server->port;
}

BackOfficeHttp::~BackOfficeHttp() { Stop(); }

std::size_t BackOfficeHttp::MaxBodyBytes() const { return server ? server->maxBody : 0; }

std::size_t BackOfficeHttp::ConnectionCount() const {
  if (!server) return 0;
  std::lock_guard lock(server->mutex);
  return server->open;
}

void BackOfficeHttp::Start() {
  if (port == 0 || !server || started) return;
  started = true;
  server->Accept();
  for (auto& worker : server->workers) {
    server->Sweep(*worker);
    worker->thread = std::thread([w = worker.get()] { w->io.run(); });
  }
}

void BackOfficeHttp::Run() {
  Start();
  if (!started) return;
  std::unique_lock lock(runMutex);
  runDone.wait(lock, [this] { return stopped; });
}

void BackOfficeHttp::Stop() {
  if (server) {
    for (auto& worker : server->workers) worker->io.stop();
    for (auto& worker : server->workers)
      if (worker->thread.joinable()) worker->thread.join();
    beast::error_code ignored;
    if (server->acceptor) server->acceptor->close(ignored);
    // The connections still waiting in the loops close with them, before the server goes.
    server->retryAccept.reset();
    server->acceptor.reset();
    server->workers.clear();
    server.reset();
  }
  std::lock_guard lock(runMutex);
  stopped = true;
  runDone.notify_all();
}

}  // namespace server::backoffice
