// Runs the room and the notification servers on one thread of their own, for the servers'
// program (or a test) to host beside the back office: the user store answers their sign-ins and
// the inbox feed brings them the messages the back office keeps.
#pragma once

#include <asio.hpp>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "server/link/IUserSecrets.h"
#include "server/link/InboxFeed.h"
#include "server/link/LinkSettings.h"
#include "server/link/NotificationServer.h"
#include "server/link/RoomServer.h"

namespace server::link {

class LinkHost {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    // 0 picks a free port.
    unsigned short roomPort = 0;
    unsigned short notificationPort = NotificationServer::DEFAULT_PORT;
    LinkSettings settings;
  };

  // Binds both ports (std::system_error when one is taken) and starts the thread.
  LinkHost(IUserSecrets& users, InboxFeed& feed, const Options& options);
  ~LinkHost();
  LinkHost(const LinkHost&) = delete;
  LinkHost& operator=(const LinkHost&) = delete;

  unsigned short RoomPort() const { return roomPort; }
  unsigned short NotificationPort() const { return notificationPort; }
  // Runs the call on the servers' thread and waits for it (for counters and tests).
  void RunOnServers(const std::function<void(RoomServer&, NotificationServer&)>& call);
  void Stop();

 private:
  asio::io_context io;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
  std::unique_ptr<RoomServer> rooms;
  std::unique_ptr<NotificationServer> notifications;
  unsigned short roomPort = 0;
  unsigned short notificationPort = 0;
  std::thread thread;
  bool stopped = false;
};

}  // namespace server::link
