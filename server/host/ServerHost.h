// The servers of one machine: the back office over HTTP and the room and notification servers
// on a thread of their own. The link servers sign users in with the secrets the back office
// gave them and seat in a room only the users it placed there; every message the back office
// keeps goes at once to its receiver's live notification link (those another process keeps, such
// as the operator's gift, within OUTSIDE_LOOK_MS), and a user's new secret closes the links signed
// in with the old one. The rooms the back office hands out name this room server (or the
// advertised host and port of the options).
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "server/backoffice/BackOfficeHttp.h"
#include "server/backoffice/BackOfficeService.h"
#include "server/host/BackOfficeUsers.h"
#include "server/host/ServerOptions.h"
#include "server/link/InboxFeed.h"
#include "server/link/LinkHost.h"

namespace server::host {

class ServerHost {
 public:
  // How often the store is looked at for messages kept by another process.
  static constexpr int OUTSIDE_LOOK_MS = 500;

  // Opens the store and binds every port; throws (a storage::DatabaseError, a system_error)
  // when one of them cannot start.
  explicit ServerHost(const ServerOptions& options);
  ~ServerHost();
  ServerHost(const ServerHost&) = delete;
  ServerHost& operator=(const ServerHost&) = delete;

  int BackOfficePort() const { return http->Port(); }
  unsigned short RoomPort() const { return links->RoomPort(); }
  const std::vector<unsigned short>& RoomPorts() const { return links->RoomPorts(); }
  unsigned short RoomPortOf(const std::string& roomId) const { return links->RoomPortOf(roomId); }
  unsigned short NotificationPort() const { return links->NotificationPort(); }
  backoffice::BackOfficeService& Service() { return *service; }

  // Serves the back office on this thread until Stop; Start serves it on a thread of its own.
  void Run();
  void Start();
  void Stop();

  // The back office's service alone (the operator's commands use it so): rooms name the room
  // server at that port, and each message kept goes to onStored.
  static std::unique_ptr<backoffice::BackOfficeService> OpenService(
      const ServerOptions& options, int roomPort, std::function<void(const backoffice::StoredMessage&)> onStored = {},
      std::function<void(const std::string&, const std::string&)> onSecretChanged = {},
      std::function<std::int32_t(const std::string&)> roomPortOf = {});

 private:
  void LookOutside();

  link::InboxFeed feed;
  BackOfficeUsers users;
  std::unique_ptr<link::LinkHost> links;
  std::unique_ptr<backoffice::BackOfficeService> service;
  std::unique_ptr<backoffice::BackOfficeHttp> http;
  std::mutex lookMutex;
  std::condition_variable lookWake;
  bool stopping = false;
  std::thread look;
};

}  // namespace server::host
