// The back office's HTTP server.
#include "server/backoffice/BackOfficeHttp.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>

#include "server/backoffice/FormReader.h"

namespace server::backoffice {
namespace {

constexpr std::size_t MAX_CREDENTIAL = 1024;

// The request as the service reads it, or nothing when a part of it is over a limit or does
// not read.
std::optional<ServiceRequest> Read(const httplib::Request& in) {
  ServiceRequest request;
  request.method = in.method;
  request.path = in.path;
  const auto question = in.target.find('?');
  if (question != std::string::npos) {
    auto query = FormReader::Parse(std::string_view(in.target).substr(question + 1));
    if (!query) return std::nullopt;
    request.query = std::move(query).Value();
  }
  if (in.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
    auto form = FormReader::Parse(in.body);
    if (!form) return std::nullopt;
    request.form = std::move(form).Value();
  } else {
    request.body.assign(in.body.begin(), in.body.end());
  }
  const std::string authorization = in.get_header_value("Authorization");
  const std::string scheme = "Bearer ";
  if (authorization.rfind(scheme, 0) == 0) request.bearer = authorization.substr(scheme.size());
  request.socialToken = in.get_header_value("X-Social-Token");
  if (request.bearer.size() > MAX_CREDENTIAL || request.socialToken.size() > MAX_CREDENTIAL) return std::nullopt;
  return request;
}

// A path as it goes into the log: control characters (a decoded %0A among them) become "?".
std::string Printable(const std::string& text) {
  std::string out = text.substr(0, 200);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

}  // namespace

BackOfficeHttp::BackOfficeHttp(BackOfficeService& backOffice, Options serverOptions)
    : service(backOffice), options(std::move(serverOptions)), http(std::make_unique<httplib::Server>()) {
  const std::size_t threads = options.threads;
  http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http->set_payload_max_length(service.Settings().maxSaveBytes + 64 * 1024);
  http->set_keep_alive_max_count(100);
  http->set_keep_alive_timeout(2);
  http->set_read_timeout(5);
  http->set_write_timeout(5);
  http->set_tcp_nodelay(true);
  // Address reuse lets a restarted server bind at once; no port sharing, so a second server on
  // the same port fails to start instead of taking half the requests.
  int listening = -1;
  http->set_socket_options([&listening](int socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listening = socket;
  });
  Route();
  port = options.port == 0 ? http->bind_to_any_port(options.host)
                           : (http->bind_to_port(options.host, options.port) ? options.port : 0);
  if (port < 0) port = 0;
  // cpp-httplib listens with a backlog of 5, which drops the connections of a burst of players;
  // listening again on the bound socket only raises it.
  if (port != 0 && listening >= 0) ::listen(listening, SOMAXCONN);
}

BackOfficeHttp::~BackOfficeHttp() { Stop(); }

void BackOfficeHttp::Route() {
  auto handle = [this](const httplib::Request& in, httplib::Response& out) {
    const auto started = std::chrono::steady_clock::now();
    const auto request = Read(in);
    const ServiceReply reply = request ? service.Handle(*request) : ServiceReply::BadRequest();
    out.status = reply.status;
    out.set_content(reply.body, reply.contentType.c_str());
    if (options.log) {
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
      std::printf("backoffice: %s %s %d (%.1f ms)\n", Printable(in.method).c_str(), Printable(in.path).c_str(),
                  reply.status, ms);
      std::fflush(stdout);
    }
  };
  http->Get(".*", handle);
  http->Post(".*", handle);
}

void BackOfficeHttp::Start() {
  if (port == 0 || thread.joinable()) return;
  thread = std::thread([this] { http->listen_after_bind(); });
  for (int waited = 0; waited < 5000 && !http->is_running(); ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void BackOfficeHttp::Run() {
  if (port != 0) http->listen_after_bind();
}

void BackOfficeHttp::Stop() {
  http->stop();
  if (thread.joinable()) thread.join();
}

}  // namespace server::backoffice
