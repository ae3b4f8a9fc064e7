// The servers' thread and their orderly stop.
#include "server/link/LinkHost.h"

#include <future>

namespace server::link {

LinkHost::LinkHost(IUserSecrets& users, InboxFeed& feed, const Options& options) : work(io.get_executor()) {
  const auto address = asio::ip::make_address(options.host);
  rooms = std::make_unique<RoomServer>(io, users, feed, options.settings,
                                       asio::ip::tcp::endpoint(address, options.roomPort));
  notifications = std::make_unique<NotificationServer>(io, users, feed, options.settings,
                                                       asio::ip::tcp::endpoint(address, options.notificationPort));
  roomPort = rooms->Port();
  notificationPort = notifications->Port();
  thread = std::thread([this] { io.run(); });
}

LinkHost::~LinkHost() { Stop(); }

void LinkHost::RunOnServers(const std::function<void(RoomServer&, NotificationServer&)>& call) {
  if (stopped) return;
  std::promise<void> done;
  asio::post(io, [&] {
    call(*rooms, *notifications);
    done.set_value();
  });
  done.get_future().wait();
}

void LinkHost::Stop() {
  if (stopped) return;
  RunOnServers([](RoomServer& r, NotificationServer& n) {
    r.Stop();
    n.Stop();
  });
  stopped = true;
  work.reset();
  io.stop();
  if (thread.joinable()) thread.join();
  // The servers go before the context, whose handlers may still hold their connections.
  notifications.reset();
  rooms.reset();
}

}  // namespace server::link
