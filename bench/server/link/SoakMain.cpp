// The room server's soak: by default 2,500 rooms of two (5,000 connections) relaying 10 frames per
// second each for 60 s, with malformed frames among them, all on loopback. The servers run in a
// child process of their own, so that their memory is measured apart from the clients': the
// growth of the child's peak resident size over its size before the first connection, per
// connection. Prints the figures (and appends them to --csv) and exits non-zero when a frame is
// lost or crosses rooms, or the server stops answering.
//   soak_link_servers [rooms] [seconds] [--csv FILE]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "LinkSoak.h"

namespace {

// As many as the servers' program runs by default.
constexpr std::size_t ROOM_SERVERS = 8;

// A field of /proc/PID/status in bytes ("VmRSS", "VmHWM").
long long StatusBytes(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::atoll(line.c_str() + field.size() + 1) * 1024;
  return 0;
}

// The servers of the soak in this (child) process: writes the room port to the pipe, then
// serves until killed.
[[noreturn]] void ServeInChild(int rooms, int pipe) {
  doubles::UserSecretsDouble users;
  soak::AddUsers(users, rooms);
  server::link::InboxFeed feed;
  server::link::LinkHost::Options hostOptions;
  hostOptions.notificationPort = 0;
  hostOptions.roomServers = ROOM_SERVERS;
  server::link::LinkHost host(users, feed, hostOptions);
  const auto& ports = host.RoomPorts();
  const auto bytes = static_cast<ssize_t>(ports.size() * sizeof ports[0]);
  if (::write(pipe, ports.data(), ports.size() * sizeof ports[0]) != bytes) std::_Exit(1);
  for (;;) ::pause();
}

}  // namespace

int main(int argc, char** argv) {
  soak::Options options;
  options.rooms = 2500;
  options.clientThreads = 8;
  std::string csvPath;
  int positional = 0;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "--csv" && k + 1 < argc) {
      csvPath = argv[++k];
    } else if (positional++ == 0) {
      options.rooms = std::max(1, std::atoi(arg.c_str()));
    } else {
      options.duration = std::chrono::seconds(std::max(1, std::atoi(arg.c_str())));
    }
  }
  int fds[2];
  if (::pipe(fds) != 0) return 1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    ServeInChild(options.rooms, fds[1]);
  }
  ::close(fds[1]);
  std::vector<unsigned short> ports(ROOM_SERVERS);
  const auto bytes = static_cast<ssize_t>(ports.size() * sizeof ports[0]);
  if (::read(fds[0], ports.data(), ports.size() * sizeof ports[0]) != bytes) return 1;
  const long long before = StatusBytes(child, "VmRSS");
  const soak::Result r = soak::RunAgainst(options, ports);
  const long long peak = StatusBytes(child, "VmHWM");
  ::kill(child, SIGTERM);
  ::waitpid(child, nullptr, 0);
  const int connections = 2 * options.rooms;
  const double perConnection = static_cast<double>(peak - before) / connections;

  std::printf("rooms %d, %lld s: joined %s, sent %llu, delivered %llu, malformed %llu, crossed %llu, server up %s\n",
              options.rooms, static_cast<long long>(options.duration.count() / 1000), r.allJoined ? "yes" : "no",
              static_cast<unsigned long long>(r.sent), static_cast<unsigned long long>(r.delivered),
              static_cast<unsigned long long>(r.malformedSent), static_cast<unsigned long long>(r.crossed),
              r.serverUp ? "yes" : "no");
  std::printf("relay latency ms: p50 %.3f, p99 %.3f, max %.3f\n", r.p50Ms, r.p99Ms, r.maxMs);
  std::printf("server memory: %.0f bytes a connection (peak %lld, before %lld)\n", perConnection, peak, before);
  if (!csvPath.empty()) {
    const bool fresh = !std::ifstream(csvPath).good();
    std::ofstream csv(csvPath, std::ios::app);
    if (fresh)
      csv << "rooms,connections,seconds,frames_per_s_each,sent,delivered,crossed,p50_ms,p99_ms,max_ms,"
             "server_bytes_per_connection\n";
    csv << options.rooms << "," << connections << "," << options.duration.count() / 1000 << ","
        << options.framesPerSecond << "," << r.sent << "," << r.delivered << "," << r.crossed << "," << r.p50Ms << ","
        << r.p99Ms << "," << r.maxMs << "," << static_cast<long long>(perConnection) << "\n";
  }
  const bool ok = r.allJoined && r.delivered == r.sent && r.crossed == 0 && r.serverUp;
  return ok ? 0 : 1;
}
