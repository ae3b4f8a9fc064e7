// The servers of one machine: the back office over HTTP and the room and notification servers
// on a thread of their own. The link servers sign users in with the secrets the back office
// gave them, and every message the back office keeps goes at once to its receiver's live
// notification link. The rooms the back office hands out name this room server (or the
// advertised host and port of the options).
#pragma once

#include <memory>

#include "server/backoffice/BackOfficeHttp.h"
#include "server/backoffice/BackOfficeService.h"
#include "server/host/BackOfficeUsers.h"
#include "server/host/ServerOptions.h"
#include "server/link/InboxFeed.h"
#include "server/link/LinkHost.h"

namespace server::host {

class ServerHost {
 public:
  // Opens the store and binds every port; throws (a storage::DatabaseError, a system_error)
  // when one of them cannot start.
  explicit ServerHost(const ServerOptions& options);
  ~ServerHost();
  ServerHost(const ServerHost&) = delete;
  ServerHost& operator=(const ServerHost&) = delete;

  int BackOfficePort() const { return http->Port(); }
  unsigned short RoomPort() const { return links->RoomPort(); }
  unsigned short NotificationPort() const { return links->NotificationPort(); }
  backoffice::BackOfficeService& Service() { return *service; }

  // Serves the back office on this thread until Stop; Start serves it on a thread of its own.
  void Run();
  void Start();
  void Stop();

  // The back office's service alone (the operator's commands use it so): rooms name the room
  // server at that port, and each message kept goes to onStored.
  static std::unique_ptr<backoffice::BackOfficeService> OpenService(
      const ServerOptions& options, int roomPort, std::function<void(const backoffice::StoredMessage&)> onStored = {});

 private:
  link::InboxFeed feed;
  BackOfficeUsers users;
  std::unique_ptr<link::LinkHost> links;
  std::unique_ptr<backoffice::BackOfficeService> service;
  std::unique_ptr<backoffice::BackOfficeHttp> http;
};

}  // namespace server::host
