// Runs the room and the notification servers on threads of their own, for the servers' program
// (or a test) to host beside the back office: the user store answers their sign-ins and seats, and
// the inbox feed brings them the messages the back office keeps and the secrets it replaces.
//
// Rooms are spread over roomServers room servers, each with a thread, an event loop and a port of
// its own (the ports from roomPort on, or free ones when it is 0); a room lives on the server of
// RoomPortOf(roomId), the port the back office names in that room's text. The notification server
// runs on the first room server's thread.
#pragma once

#include <asio.hpp>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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
    // 0 picks free ports.
    unsigned short roomPort = 0;
    std::size_t roomServers = 1;
    unsigned short notificationPort = NotificationServer::DEFAULT_PORT;
    LinkSettings settings;
  };

  // Binds every port (std::system_error when one is taken) and starts the threads.
  LinkHost(IUserSecrets& users, InboxFeed& feed, const Options& options);
  ~LinkHost();
  LinkHost(const LinkHost&) = delete;
  LinkHost& operator=(const LinkHost&) = delete;

  // The first room server's port.
  unsigned short RoomPort() const { return roomPorts.front(); }
  const std::vector<unsigned short>& RoomPorts() const { return roomPorts; }
  // The port of the room server a room lives on.
  unsigned short RoomPortOf(const std::string& roomId) const { return roomPorts[ShardOf(roomId, roomPorts.size())]; }
  unsigned short NotificationPort() const { return notificationPort; }
  // Runs the call on the first room server's thread, with that server and the notification
  // server, and waits for it (for counters and tests).
  void RunOnServers(const std::function<void(RoomServer&, NotificationServer&)>& call);
  void Stop();

  // Which of `count` room servers a room id lives on (the same on every run and machine).
  static std::size_t ShardOf(const std::string& roomId, std::size_t count);

 private:
  struct Shard {
    asio::io_context io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::unique_ptr<RoomServer> rooms;
    std::thread thread;
  };
  static void RunOn(asio::io_context& io, const std::function<void()>& call);

  std::vector<std::unique_ptr<Shard>> shards;
  std::unique_ptr<NotificationServer> notifications;
  std::vector<unsigned short> roomPorts;
  unsigned short notificationPort = 0;
  bool stopped = false;
};

}  // namespace server::link
