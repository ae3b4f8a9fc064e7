// Accepting, signing in and sweeping connections.
#include "server/link/LinkServer.h"

#include <iostream>

#include "server/link/UserSecretFile.h"
#include "vodurozarorezi/socketwire/BlockType.h"

namespace server::link {

namespace {
using Type = vodurozarorezi::socketwire::BlockType;
// Owns the listening socket and the set of live sessions, and drives both from one event loop.
// Accept wraps each socket in a LinkSession, whose handler leads back here: HandleBlock answers
// sign-in, keep-alive and health checks itself and passes the rest to the subclass once the
// session is signed in. A repeating timer closes silent or unsigned sessions. Closing always comes
// back through onClosed, which removes the session from the set.
constexpr std::size_t MAX_USER_ID = 128;
}  // namespace

LinkServer::LinkServer(asio::io_context& io, IUserSecrets& users, InboxFeed& feed, const LinkSettings& settings,
                       const asio::ip::tcp::endpoint& endpoint)
    : io(io), settings(settings), users(users), feed(feed), acceptor(io, endpoint), sweepTimer(io) {
  // The back office tells of new secrets from its own threads: the closes run on this server's.
  feedToken = feed.Subscribe(
      {}, [this](const SecretChange& change) { asio::post(this->io, [this, change] { OnSecretChanged(change); }); });
  port = acceptor.local_endpoint().port();
  handler.onBlock = [this](LinkSession& s, const Block& b) { HandleBlock(s, b); };
  handler.onData = [this](LinkSession& s, const std::vector<std::uint8_t>& payload) {
    if (s.signedIn) OnData(s, payload);
  };
  handler.onClosed = [this](LinkSession& s) {
    // The subclass hears of a departure only for a link that signed in, and before the set drops
    // its reference, so the session is still whole.
    if (s.signedIn) OnDeparture(s);
    sessions.erase(s.shared_from_this());
  };
  Accept();
  Sweep();
}

LinkServer::~LinkServer() { feed.Unsubscribe(feedToken); }

void LinkServer::OnSecretChanged(const SecretChange& change) {
  // A copy, because Close runs onClosed, which erases from sessions during the loop.
  const auto all = sessions;
  for (const auto& s : all)
    if (s->signedIn && s->userId == change.userId && s->secretHash != change.secretHash) {
      std::cout << Name() << ": a link signed in with a replaced secret is closed\n";
      s->Close();
    }
}

void LinkServer::Stop() {
  if (stopped) return;
  // Set before the cancels: a handler that had already completed still runs, and this flag keeps
  // it from starting another accept or sweep.
  stopped = true;
  asio::error_code ignored;
  acceptor.close(ignored);
  sweepTimer.cancel();
  const auto all = sessions;
  for (const auto& s : all) s->Close();
}

void LinkServer::Accept() {
  acceptor.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
    if (stopped || error == asio::error::operation_aborted) return;
    if (!error) {
      // At the limit the newcomer is dropped and accepting goes on, so a place freed later can be
      // taken.
      if (sessions.size() >= settings.maxConnections) {
        asio::error_code ignored;
        socket.close(ignored);
      } else {
        auto session = std::make_shared<LinkSession>(std::move(socket), settings, handler);
        // Inserted before Start, so a close during the first read finds the session in the set.
        sessions.insert(session);
        session->Start();
      }
    }
    Accept();
  });
}

void LinkServer::Sweep() {
  sweepTimer.expires_after(settings.sweepPeriod);
  sweepTimer.async_wait([this](const asio::error_code& error) {
    if (stopped || error) return;
    const auto now = LinkSession::Clock::now();
    OnSweep(now);
    const auto all = sessions;
    for (const auto& s : all) {
      const bool idle = now - s->LastHeard() > settings.idleClose;
      // Counted from the opening, not from the last bytes: with the default 10000 ms, a client
      // that keeps sending but never signs in is still closed.
      const bool late = !s->signedIn && now - s->Opened() > settings.signInTimeout;
      if (idle || late) s->Close();
    }
    Sweep();
  });
}

void LinkServer::HandleBlock(LinkSession& session, const Block& block) {
  if (block.Type == Type::SignIn) {
    SignIn(session, block);
    return;
  }
  // Blocks other than sign-in stop here, so OnBlock can rely on userId being set.
  if (!session.signedIn) {
    // A client that leaves before signing in is let go; nothing else is heard before sign-in.
    if (block.Type == Type::Disconnect) session.CloseAfterWrites();
    return;
  }
  if (block.Type == Type::KeepAlive) return;
  if (block.Type == Type::HealthCheck) {
    Block echo;
    echo.Type = Type::HealthCheck;
    // The echo carries the request's id, so the client can match the two.
    echo.BlockId = block.BlockId;
    session.SendBlock(echo);
    return;
  }
  OnBlock(session, block);
}

void LinkServer::SignIn(LinkSession& session, const Block& block) {
  if (session.signedIn) {
    // The identity is the first sign-in's; a repeat is answered for it.
    session.SendBlock(Block(Type::SignIn, session.userId));
    return;
  }
  // The cheap length checks run first, so the user store is asked only about a non-empty id of at
  // most 128 bytes with a non-empty secret.
  const bool known = !block.UserId.empty() && block.UserId.size() <= MAX_USER_ID && !block.Data.empty() &&
                     users.Verify(block.UserId, block.Data);
  if (!known) {
    std::cout << Name() << ": sign-in refused\n";
    // An overlong id is not echoed back.
    session.SendBlock(Block(Type::GeneralError, block.UserId.size() <= MAX_USER_ID ? block.UserId : ""));
    session.CloseAfterWrites();
    return;
  }
  session.userId = block.UserId;
  // Only the hash is kept on the session; OnSecretChanged compares it with the new one.
  session.secretHash = UserSecretFile::Hash(block.Data);
  session.signedIn = true;
  session.SendBlock(Block(Type::SignIn, session.userId));
  OnSignedIn(session);
}

}  // namespace server::link
