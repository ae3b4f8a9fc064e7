// The room and notification servers on their own, with a user file for their sign-ins and seats
// (the servers' program, hedgewick-server, hosts them beside the back office). Runs until SIGINT
// or SIGTERM.
//   hedgewick-link-server --users FILE [--host 127.0.0.1] [--room-port 10998]
//                         [--notification-port 10999]
#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "server/link/LinkHost.h"
#include "server/link/UserSecretFile.h"

namespace {

// Turns the command line into listening options and a user file, starts the link servers and holds
// the process until a stop signal arrives. ReadPort checks a port before it reaches the options.
// main returns 2 for bad arguments and 1 when the user file does not load or an exception leaves
// the host. The user store and the feed are declared before the host that is given them, so they
// outlive it.
bool ReadPort(const std::string& text, unsigned short& port) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > 65535) return false;
  port = static_cast<unsigned short>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  server::link::LinkHost::Options options;
  options.roomPort = 10998;
  std::string usersPath;
  // Arguments are taken in pairs of name and value. With an odd count the last name is not reached
  // here, and the size check after the loop turns it into the usage message.
  for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
    const std::string& name = args[i];
    const std::string& value = args[i + 1];
    bool ok = true;
    if (name == "--users") {
      usersPath = value;
    } else if (name == "--host") {
      options.host = value;
    } else if (name == "--room-port") {
      ok = ReadPort(value, options.roomPort);
    } else if (name == "--notification-port") {
      ok = ReadPort(value, options.notificationPort);
    } else {
      ok = false;
    }
    if (!ok) {
      std::cerr << "hedgewick-link-server: bad argument " << name << "\n";
      return 2;
    }
  }
  if (usersPath.empty() || args.size() % 2 != 0) {
    std::cerr << "usage: hedgewick-link-server --users FILE [--host H] [--room-port P] [--notification-port P]\n";
    return 2;
  }
  auto users = server::link::UserSecretFile::Load(usersPath);
  if (!users) {
    std::cerr << "hedgewick-link-server: " << users.Error().message << "\n";
    return 1;
  }
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Blocked before the host is built, because threads inherit the mask of the thread that starts
  // them. Left unblocked, a signal could end the process by its default action instead of waiting
  // for sigwait.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  server::link::InboxFeed feed;
  try {
    server::link::LinkHost host(*users, feed, options);
    std::cout << "rooms: listening on " << options.host << ":" << host.RoomPort() << "\nnotifications: listening on "
              << options.host << ":" << host.NotificationPort() << std::endl;
    int signal = 0;
    sigwait(&stopSignals, &signal);
    // Reached only after SIGINT or SIGTERM, so the host stops in normal code rather than in a
    // signal handler.
    host.Stop();
  } catch (const std::exception& e) {
    std::cerr << "hedgewick-link-server: " << e.what() << "\n";
    return 1;
  }
  std::cout << "link servers: stopped" << std::endl;
  return 0;
}
