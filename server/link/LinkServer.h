// What the room and the notification servers share: the listening socket, the connections, the
// sign-in against the user store, the health echo, the sweep that closes silent connections, and
// the close of every connection signed in with a secret its user no longer holds. A subclass
// handles what a signed-in connection says and what its departure means.
#pragma once

#include <asio.hpp>
#include <memory>
#include <string>
#include <unordered_set>

#include "server/link/IUserSecrets.h"
#include "server/link/InboxFeed.h"
#include "server/link/LinkSession.h"
#include "server/link/LinkSettings.h"

namespace server::link {

class LinkServer {
 public:
  using Block = LinkSession::Block;

  LinkServer(asio::io_context& io, IUserSecrets& users, InboxFeed& feed, const LinkSettings& settings,
             const asio::ip::tcp::endpoint& endpoint);
  virtual ~LinkServer();
  LinkServer(const LinkServer&) = delete;
  LinkServer& operator=(const LinkServer&) = delete;

  unsigned short Port() const { return port; }
  std::size_t ConnectionCount() const { return sessions.size(); }
  // Stops listening and closes every connection; on the servers' thread.
  void Stop();

 protected:
  virtual void OnSignedIn(LinkSession& session) = 0;
  // A block of a signed-in connection other than sign-in, keep-alive and health check.
  virtual void OnBlock(LinkSession& session, const Block& block) = 0;
  virtual void OnData(LinkSession& session, const std::vector<std::uint8_t>& payload) = 0;
  virtual void OnDeparture(LinkSession& session) = 0;
  // Runs on each sweep, before silent connections are closed.
  virtual void OnSweep(LinkSession::Clock::time_point) {}
  virtual const char* Name() const = 0;

  asio::io_context& io;
  const LinkSettings settings;
  std::unordered_set<std::shared_ptr<LinkSession>> sessions;
  IUserSecrets& users;
  InboxFeed& feed;

 private:
  void Accept();
  void Sweep();
  void HandleBlock(LinkSession& session, const Block& block);
  void SignIn(LinkSession& session, const Block& block);
  void OnSecretChanged(const SecretChange& change);

  std::uint64_t feedToken = 0;
  asio::ip::tcp::acceptor acceptor;
  asio::steady_timer sweepTimer;
  LinkSession::Handler handler;
  unsigned short port = 0;
  bool stopped = false;
};

}  // namespace server::link
