// The servers' threads and their orderly stop.
#include "server/link/LinkHost.h"

#include <future>

namespace server::link {

// Builds one event loop, thread and room server per shard, and puts the notification server on the
// first shard's loop. The constructor binds everything before a thread runs; from then on, work on
// a server is posted to its loop through RunOn, which waits for it. Stop closes the servers on
// their own loops, joins the threads, and only then destroys the servers.
std::size_t LinkHost::ShardOf(const std::string& roomId, std::size_t count) {
  // FNV-1a: stable, and spreads the random room ids evenly.
  std::uint32_t hash = 2166136261u;
  // Unsigned, so a byte of 0x80 or more is not sign-extended, which would change the hash between
  // platforms.
  for (unsigned char c : roomId) hash = (hash ^ c) * 16777619u;
  // The id "a" hashes to 3826002220, so with 3 servers it lives on index 1.
  return count <= 1 ? 0 : hash % count;
}

LinkHost::LinkHost(IUserSecrets& users, InboxFeed& feed, const Options& options) {
  const auto address = asio::ip::make_address(options.host);
  const std::size_t count = std::max<std::size_t>(1, options.roomServers);
  for (std::size_t k = 0; k < count; ++k) {
    auto shard = std::make_unique<Shard>();
    shard->work.emplace(shard->io.get_executor());
    const auto port = options.roomPort == 0 ? 0 : static_cast<unsigned short>(options.roomPort + k);
    shard->rooms =
        std::make_unique<RoomServer>(shard->io, users, feed, options.settings, asio::ip::tcp::endpoint(address, port));
    // Same order as shards, since RoomPortOf uses ShardOf's index here.
    roomPorts.push_back(shard->rooms->Port());
    shards.push_back(std::move(shard));
  }
  notifications = std::make_unique<NotificationServer>(shards.front()->io, users, feed, options.settings,
                                                       asio::ip::tcp::endpoint(address, options.notificationPort));
  notificationPort = notifications->Port();
  // Started last: a port that fails to bind throws before any thread exists.
  for (auto& shard : shards) shard->thread = std::thread([s = shard.get()] { s->io.run(); });
}

LinkHost::~LinkHost() { Stop(); }

// Blocks until the loop has run the call, so it must not be used from that loop's own thread.
void LinkHost::RunOn(asio::io_context& io, const std::function<void()>& call) {
  std::promise<void> done;
  asio::post(io, [&] {
    call();
    done.set_value();
  });
  done.get_future().wait();
}

void LinkHost::RunOnServers(const std::function<void(RoomServer&, NotificationServer&)>& call) {
  if (stopped) return;
  RunOn(shards.front()->io, [&] { call(*shards.front()->rooms, *notifications); });
}

void LinkHost::Stop() {
  if (stopped) return;
  RunOn(shards.front()->io, [this] { notifications->Stop(); });
  for (auto& shard : shards) RunOn(shard->io, [&shard] { shard->rooms->Stop(); });
  stopped = true;
  for (auto& shard : shards) {
    shard->work.reset();
    shard->io.stop();
  }
  for (auto& shard : shards)
    if (shard->thread.joinable()) shard->thread.join();
  // The servers go before their loops, whose handlers may still hold their connections.
  notifications.reset();
  for (auto& shard : shards) shard->rooms.reset();
}

}  // namespace server::link
