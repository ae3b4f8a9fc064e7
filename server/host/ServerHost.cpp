// The servers of one machine.
#include "server/host/ServerHost.h"

#include <iostream>
#include <stdexcept>

namespace server::host {

// Starts and stops the servers of one process and joins them together. The constructor brings up
// the links, then the service, then HTTP, and last the thread that looks for outside messages.
// Messages and secret changes flow from the service's callbacks into the feed that the links were
// given.
std::unique_ptr<backoffice::BackOfficeService> ServerHost::OpenService(
    const ServerOptions& options, int roomPort, std::function<void(const backoffice::StoredMessage&)> onStored,
    std::function<void(const std::string&, const std::string&)> onSecretChanged,
    std::function<std::int32_t(const std::string&)> roomPortOf) {
  backoffice::ServiceSettings settings;
  settings.roomHost = options.roomHost;
  settings.roomPort = roomPort;
  settings.onMessageStored = std::move(onStored);
  settings.onSecretChanged = std::move(onSecretChanged);
  settings.roomPortOf = std::move(roomPortOf);
  settings.socialTokenKey = options.socialTokenKey;
  settings.promoFolder = options.promoFolder;
  auto database = storage::Database::Open(options.postgres, options.dataFolder / "backoffice.sqlite");
  if (!options.quiet) std::cout << "backoffice: store " << database->Kind() << "\n";
  return std::make_unique<backoffice::BackOfficeService>(std::move(database), std::move(settings));
}

ServerHost::ServerHost(const ServerOptions& options) {
  link::LinkHost::Options linkOptions;
  linkOptions.host = options.host;
  linkOptions.roomPort = static_cast<unsigned short>(options.roomPort);
  linkOptions.roomServers = options.roomServers;
  linkOptions.notificationPort = static_cast<unsigned short>(options.notificationPort);
  // The links come first because the service needs the room port they report. They already hold
  // users, which refuses sign-ins until SetService below.
  links = std::make_unique<link::LinkHost>(users, feed, linkOptions);
  service = OpenService(
      options, links->RoomPort(),
      [this](const backoffice::StoredMessage& m) {
        feed.Publish(link::LiveMessage{m.id, m.to, m.fromUserId, m.fromName, m.kind, m.payload});
      },
      [this](const std::string& userId, const std::string& secretHash) {
        feed.Publish(link::SecretChange{userId, secretHash});
      },
      [this](const std::string& roomId) { return static_cast<std::int32_t>(links->RoomPortOf(roomId)); });
  users.SetService(service.get());
  http = std::make_unique<backoffice::BackOfficeHttp>(
      *service, backoffice::BackOfficeHttp::Options{options.host, options.port, options.threads, !options.quiet});
  // Port 0 here means the listener did not start. The check stands before the thread starts, since
  // unwinding past a joinable std::thread would end the program.
  if (http->Port() == 0)
    throw std::runtime_error("cannot listen on " + options.host + ":" + std::to_string(options.port));
  look = std::thread([this] { LookOutside(); });
}

void ServerHost::LookOutside() {
  std::unique_lock lock(lookMutex);
  // Times out with false after 500 ms, which leads to one look, and returns true once stopping is
  // set, which ends the loop.
  while (!lookWake.wait_for(lock, std::chrono::milliseconds(OUTSIDE_LOOK_MS), [this] { return stopping; })) {
    // Unlocked during the look, so Stop can set its flag without waiting for the store.
    lock.unlock();
    try {
      service->PassOnOutsideMessages();
    } catch (const std::exception& e) {
      std::cerr << "backoffice: messages kept elsewhere could not be read: " << e.what() << "\n";
    }
    lock.lock();
  }
}

ServerHost::~ServerHost() { Stop(); }

void ServerHost::Run() { http->Run(); }

void ServerHost::Start() { http->Start(); }

void ServerHost::Stop() {
  {
    // Setting the flag under the mutex keeps the wake-up from falling between the waiter's check
    // and its sleep.
    std::lock_guard lock(lookMutex);
    stopping = true;
  }
  lookWake.notify_all();
  // The look thread uses the service, so it is joined before the servers stop. The joinable test
  // lets the destructor call Stop again after an explicit one.
  if (look.joinable()) look.join();
  if (http) http->Stop();
  if (links) links->Stop();
}

}  // namespace server::host
