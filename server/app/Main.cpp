// The servers' program: opens the store, then serves the back office, the room server and the
// notification server until SIGINT or SIGTERM; or carries out one operator command and exits.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <thread>

#include "server/host/ServerHost.h"
#include "server/host/ServerOptions.h"

namespace {

using server::host::ServerHost;
using server::host::ServerOptions;

int Gift(const ServerOptions& options) {
  auto service = ServerHost::OpenService(options, options.roomPort);
  const auto& gift = *options.gift;
  std::string why;
  if (!service->SendGift(gift.to, gift.amount, gift.currency, &why)) {
    std::cerr << "hedgewick-server: no gift for " << gift.to << ": " << why << "\n";
    return 1;
  }
  std::cout << "backoffice: gift sent\n";
  return 0;
}

int Serve(const ServerOptions& options) {
  // SIGINT and SIGTERM are taken by a thread of their own, which stops the servers orderly.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  ServerHost host(options);
  std::cout << "backoffice: listening on http://" << options.host << ":" << host.BackOfficePort() << "/\n"
            << "rooms: listening on " << options.host << ":" << host.RoomPorts().front() << " to "
            << host.RoomPorts().back() << "\n"
            << "notifications: listening on " << options.host << ":" << host.NotificationPort() << std::endl;
  std::thread stopper([&host, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    host.Stop();
  });
  host.Run();
  // Run also ends without a signal (the listening socket failed): let the stopper go too.
  kill(getpid(), SIGTERM);
  stopper.join();
  host.Stop();
  std::cout << "servers: stopped" << std::endl;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "hedgewick-server: " << error << "\n" << ServerOptions::Usage();
    return 2;
  }
  try {
    return options->gift ? Gift(*options) : Serve(*options);
  } catch (const std::exception& e) {
    std::cerr << "hedgewick-server: " << e.what() << "\n";
    return 1;
  }
}
