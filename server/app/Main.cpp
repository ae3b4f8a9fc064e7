// The servers' program: opens the store, then serves the back office on loopback until SIGINT
// or SIGTERM; or carries out one operator command and exits.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <thread>

#include "server/app/ServerOptions.h"
#include "server/backoffice/BackOfficeHttp.h"
#include "server/backoffice/BackOfficeService.h"
#include "server/storage/Database.h"

namespace {

using server::app::ServerOptions;

std::unique_ptr<server::backoffice::BackOfficeService> OpenService(const ServerOptions& options) {
  server::backoffice::ServiceSettings settings;
  settings.roomHost = options.roomHost;
  settings.roomPort = options.roomPort;
  settings.socialTokenKey = options.socialTokenKey;
  settings.promoFolder = options.promoFolder;
  auto database = server::storage::Database::Open(options.postgres, options.dataFolder / "backoffice.sqlite");
  std::cout << "backoffice: store " << database->Kind() << "\n";
  return std::make_unique<server::backoffice::BackOfficeService>(std::move(database), std::move(settings));
}

int Serve(server::backoffice::BackOfficeService& service, const ServerOptions& options) {
  // SIGINT and SIGTERM are taken by a thread of their own, which stops the server orderly.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  server::backoffice::BackOfficeHttp http(service, {options.host, options.port, options.threads, !options.quiet});
  if (http.Port() == 0) {
    std::cerr << "backoffice: cannot listen on " << options.host << ":" << options.port << "\n";
    return 1;
  }
  std::cout << "backoffice: listening on http://" << options.host << ":" << http.Port() << "/" << std::endl;
  std::thread stopper([&http, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    http.Stop();
  });
  http.Run();
  // Run also ends without a signal (the listening socket failed): let the stopper go too.
  kill(getpid(), SIGTERM);
  stopper.join();
  std::cout << "backoffice: stopped" << std::endl;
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
    auto service = OpenService(*options);
    if (options->gift) {
      const auto& gift = *options->gift;
      if (!service->SendGift(gift.to, gift.amount, gift.currency)) {
        std::cerr << "hedgewick-server: no user " << gift.to << "\n";
        return 1;
      }
      std::cout << "backoffice: gift sent\n";
      return 0;
    }
    return Serve(*service, *options);
  } catch (const std::exception& e) {
    std::cerr << "hedgewick-server: " << e.what() << "\n";
    return 1;
  }
}
