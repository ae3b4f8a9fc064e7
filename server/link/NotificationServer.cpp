// Passing new inbox messages to the signed-in connections of their receiver.
#include "server/link/NotificationServer.h"

#include "vodurozarorezi/socketwire/BlockType.h"

namespace server::link {

namespace {
using Type = vodurozarorezi::socketwire::BlockType;
}  // namespace

// Indexes signed-in links by user id and sends each published message to the links of its
// receiver. It holds a feed subscription of its own beside the base class's, and posts each
// message to the server's loop, so the index and the counter are touched on one thread. OnSignedIn
// adds a link and OnDeparture removes it.
NotificationServer::NotificationServer(asio::io_context& io, IUserSecrets& users, InboxFeed& feed,
                                       const LinkSettings& settings, const asio::ip::tcp::endpoint& endpoint)
    : LinkServer(io, users, feed, settings, endpoint) {
  // The back office publishes from its own threads: the delivery runs on this server's.
  token = feed.Subscribe(
      [this](const LiveMessage& message) { asio::post(this->io, [this, message] { Deliver(message); }); });
}

NotificationServer::~NotificationServer() { feed.Unsubscribe(token); }

// The raw pointer stays valid because OnDeparture removes it before the base class drops the
// session.
void NotificationServer::OnSignedIn(LinkSession& session) { byUser.emplace(session.userId, &session); }

void NotificationServer::OnBlock(LinkSession& session, const Block& block) {
  if (block.Type == Type::Disconnect) session.CloseAfterWrites();
}

void NotificationServer::OnDeparture(LinkSession& session) {
  auto [first, last] = byUser.equal_range(session.userId);
  for (auto it = first; it != last; ++it) {
    // Matched by address, so the user's other links stay listed.
    if (it->second == &session) {
      byUser.erase(it);
      return;
    }
  }
}

void NotificationServer::Deliver(const LiveMessage& message) {
  auto [first, last] = byUser.equal_range(message.to);
  // With no link open the message is not kept here for later.
  if (first == last) return;
  Block block(Type::NotifyInboxMessage, "",
              Block::InboxMessageData(message.kind, message.fromName, message.fromUserId, message.payload));
  block.BlockId = message.id;
  for (auto it = first; it != last; ++it) {
    it->second->SendBlock(block);
    // Counts sends, not messages: a receiver with two links adds 2.
    ++delivered;
  }
}

}  // namespace server::link
