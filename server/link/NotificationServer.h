// The notification server: a signed-in user receives each new inbox message addressed to him as
// a type 10 block, on every connection he has open.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "server/link/InboxFeed.h"
#include "server/link/LinkServer.h"

namespace server::link {

class NotificationServer : public LinkServer {
 public:
  static constexpr unsigned short DEFAULT_PORT = 10999;

  NotificationServer(asio::io_context& io, IUserSecrets& users, InboxFeed& feed, const LinkSettings& settings,
                     const asio::ip::tcp::endpoint& endpoint);
  ~NotificationServer() override;

  std::uint64_t Delivered() const { return delivered; }

 protected:
  void OnSignedIn(LinkSession& session) override;
  void OnBlock(LinkSession& session, const Block& block) override;
  void OnData(LinkSession&, const std::vector<std::uint8_t>&) override {}
  void OnDeparture(LinkSession& session) override;
  const char* Name() const override { return "notifications"; }

 private:
  void Deliver(const LiveMessage& message);

  std::uint64_t token = 0;
  std::unordered_multimap<std::string, LinkSession*> byUser;
  std::uint64_t delivered = 0;
};

}  // namespace server::link
