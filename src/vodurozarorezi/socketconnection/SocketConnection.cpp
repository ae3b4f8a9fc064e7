// The link's connection life, its framing and its control blocks.
#include "vodurozarorezi/socketconnection/SocketConnection.h"

#include <charconv>

#include "platform/codec/Amf3.h"
#include "platform/core/Clock.h"
#include "platform/core/TimerEvent.h"
#include "platform/core/Trace.h"
#include "platform/net/SocketEvent.h"
#include "vodurozarorezi/clock/TimekeeperEvent.h"
#include "vodurozarorezi/socketconnection/SocketConnectionErrorEvent.h"
#include "vodurozarorezi/socketconnection/SocketConnectionEvent.h"
#include "vodurozarorezi/socketconnection/SocketConnectionMessageBlockType.h"
#include "vodurozarorezi/socketconnection/SocketConnectionPooler.h"
#include "vodurozarorezi/socketconnection/detail/TagScrubber.h"

namespace vodurozarorezi::socketconnection {

namespace {

using platform::core::Event;
using platform::core::Trace;
using platform::net::SocketEvent;
using Type = SocketConnectionMessageBlockType;

// A decoded frame may hold at most this much (it is itself at most the buffer's 1 MiB).
constexpr std::size_t MAX_DECODE_ALLOCATION = std::size_t{16} << 20;

double Now() { return platform::core::Clock::Current().NowMs(); }

// The two bytes are the characters {" that open a JSON object with a member. AMF 3 type markers
// are small numbers well below 0x7B, so game data does not start this way. A block with a space
// after its brace would be taken for game data.
bool StartsLikeBlock(const std::vector<std::uint8_t>& payload) {
  return payload.size() >= 2 && payload[0] == 0x7B && payload[1] == 0x22;
}

}  // namespace

SocketConnection::SocketConnection(platform::net::SocketContext& context)
    : context(context), gameDataRegistry(platform::codec::ClassRegistry::getInstance().Restricted({})) {
  SocketConnectionMessageBlock::RegisterClassAlias();
}

SocketConnection::~SocketConnection() {
  // The timers go first because their callbacks hold this object. Destroying a link sends no
  // "disconnected" from here.
  DiscardKeepAlive();
  CancelLeaveTimeout();
  if (socket) socket->Close();
}

SocketConnection* SocketConnection::getInstance() {
  static SocketConnection& link = *new SocketConnection();
  return &link;
}

void SocketConnection::Init(const std::string& address_, std::int32_t port_, const std::string& userId_,
                            std::int32_t keepAliveDelay_, bool usePooler_, std::int32_t healthCheckDelay_) {
  // Has to come before the assignments: it reads the old usePooler to decide whether the batcher
  // of the old connection must be stopped.
  CloseQuietly();
  address = address_;
  port = port_;
  userId = userId_;
  // Zero or less keeps the delay in force, 1000 at first. This also keeps it above zero, which
  // OnKeepAliveTick needs as it divides by it.
  if (keepAliveDelay_ > 0) keepAliveDelay = keepAliveDelay_;
  usePooler = usePooler_;
  healthCheckDelay = healthCheckDelay_;
  // The latency samples are dropped here and not in Connect, so a bare Connect carries them over
  // to the next connection.
  latencyArray.clear();
  Connect();
}

void SocketConnection::Connect() {
  if (socket && (socket->Connected() || socket->Connecting())) return;
  // Each listener below holds this number by value. Once generation moves on, whatever an earlier
  // socket still reports fails the comparison at the top of its handler.
  const std::uint64_t gen = ++generation;
  receiveBuffer.Clear();
  pendingHealthChecks.clear();
  signInPending = false;
  // The old socket may be the one whose event is being handled: it goes only once a newer one
  // reports.
  if (socket) retired.push_back(std::move(socket));
  socket = std::make_unique<platform::net::TcpSocket>(context);
  socket->AddEventListener(SocketEvent::CONNECT, [this, gen](Event&) { OnConnect(gen); });
  socket->AddEventListener(SocketEvent::SOCKET_DATA, [this, gen](Event&) { OnData(gen); });
  socket->AddEventListener(SocketEvent::CLOSE, [this, gen](Event&) { OnPeerClose(gen); });
  socket->AddEventListener(SocketEvent::IO_ERROR, [this, gen](Event& e) { OnError(gen, e); });
  socket->Connect(address, port);
  // An attempt can fail at once. The closed socket stays in place, and as it is neither connected
  // nor connecting, the next Connect gets past its first check and replaces it.
  if (!socket->Connected() && !socket->Connecting()) {
    Trace("socket: cannot connect to " + address + ":" + std::to_string(port));
    socket->Close();
  }
}

bool SocketConnection::IsConnected() const { return socket && socket->Connected(); }

void SocketConnection::SetSecretSource(std::function<std::string(const std::string&)> source) {
  secretSource = std::move(source);
}

void SocketConnection::SetGameDataRegistry(platform::codec::ClassRegistry registry) {
  gameDataRegistry = std::move(registry);
}

void SocketConnection::SetPooler(SocketConnectionPooler* p) { pooler = p; }

SocketConnectionPooler& SocketConnection::Pooler() { return pooler ? *pooler : *SocketConnectionPooler::getInstance(); }

// --- sending

void SocketConnection::SignIn() {
  if (!IsConnected()) return;
  // Kept as sent, so that a later refusal can be matched with the secret it was about even if the
  // source has moved on.
  signInSecret = SecretFor(userId);
  // Set before the block is written. HandleBlock treats an error block as a refusal only while
  // this is set.
  signInPending = true;
  SendBlockMessage(SocketConnectionMessageBlock(Type::SignIn, userId, signInSecret));
}

void SocketConnection::JoinRoom(const std::string& roomId) {
  SendBlockMessage(SocketConnectionMessageBlock(Type::JoinRoom, userId, roomId));
}

void SocketConnection::SendBlockMessage(const SocketConnectionMessageBlock& block) {
  // Nothing is queued: a block given while the link is down is dropped without a trace.
  if (IsConnected()) socket->Write(block.toJSONString());
}

void SocketConnection::SendData(const platform::codec::AmfValue& value) {
  const auto& registry = platform::codec::ClassRegistry::getInstance();
  auto bytes = platform::codec::EncodeAmf3(value, registry);
  // The tag is looked for in the encoded bytes, so the copy and the second encoding are paid for
  // only when it occurs.
  if (socketwire::FrameBuffer::HoldsTag(bytes)) {
    // A text inside holds the tag: send a copy without it, leaving the caller's records alone.
    auto copy = platform::codec::DeepCopy(value, registry);
    if (copy) {
      detail::TagScrubber(registry).Scrub(copy.Value());
      bytes = platform::codec::EncodeAmf3(copy.Value(), registry);
    }
  }
  // If the copy failed, or the tag is still there after scrubbing, SendDataByteArray finds it
  // again and drops the data.
  SendDataByteArray(bytes);
}

void SocketConnection::SendDataByteArray(platform::codec::ByteArray& bytes) {
  if (socketwire::FrameBuffer::HoldsTag(bytes)) {
    Trace("socket: game data holding the frame tag dropped");
  } else if (IsConnected()) {
    bytes.insert(bytes.end(), SocketConnectionMessageBlock::EOF_TAG.begin(),
                 SocketConnectionMessageBlock::EOF_TAG.end());
    socket->Write(std::span<const std::uint8_t>(bytes));
  }
  bytes.clear();
}

// --- leaving

void SocketConnection::Disconnect() {
  // An attempt still under way is abandoned: its owner no longer wants the link.
  if (socket && socket->Connecting()) CloseQuietly();
  // After an abandoned attempt the link is no longer connected, so it ends here with neither a
  // type 2 block nor a "disconnected" event.
  if (!IsConnected()) return;
  SendBlockMessage(SocketConnectionMessageBlock(Type::Disconnect, userId));
  StopKeepAlive();
  // The server closes after a type 2; if it does not, the link closes itself.
  CancelLeaveTimeout();
  // A repeated Disconnect replaces the running time-out, so the wait of 2000 ms starts again. If
  // the server closes in time, ClosePath cancels it.
  leaveTimeout = std::make_unique<platform::core::Timer>(DISCONNECT_TIMEOUT_MS, 1);
  const std::uint64_t gen = generation;
  leaveTimeout->AddEventListener(platform::core::TimerEvent::TIMER, [this, gen](Event&) {
    if (gen == generation && IsConnected()) ClosePath();
  });
  leaveTimeout->Start();
}

void SocketConnection::ForceClose() {
  if (IsConnected()) ClosePath();
}

// The common end of a connection, whether the peer, an error, the time-out or the owner caused it.
// The event goes out last, when the socket is closed and the state reset, because a listener may
// call Init from it; anything done after the dispatch could hit the new connection.
void SocketConnection::ClosePath() {
  open = false;
  DiscardKeepAlive();
  CancelLeaveTimeout();
  if (usePooler) Pooler().Stop();
  if (socket) socket->Close();
  // Makes the old socket's later events stale and ends the frame loop in OnData when the close
  // came from one of its handlers.
  ++generation;
  receiveBuffer.Clear();
  SocketConnectionEvent e(SocketConnectionEvent::DISCONNECTED, SocketConnectionMessageBlock(Type::Disconnect, userId));
  DispatchEvent(e);
}

void SocketConnection::CloseQuietly() {
  if (!socket) return;
  DiscardKeepAlive();
  CancelLeaveTimeout();
  // An attempt that never opened has not started the batcher, so there is none to stop.
  if (usePooler && open) Pooler().Stop();
  open = false;
  socket->Close();
  ++generation;
  receiveBuffer.Clear();
}

void SocketConnection::CancelLeaveTimeout() {
  if (!leaveTimeout) return;
  leaveTimeout->Stop();
  leaveTimeout->RemoveAllEventListeners();
  leaveTimeout.reset();
}

// --- keep-alive and health checks

void SocketConnection::StartKeepAlive() {
  // The listener is added only together with a new Timekeeper. Starting again after StopKeepAlive
  // reuses the old one, which keeps a tick from being handled twice.
  if (!keepAlive) {
    keepAlive = std::make_shared<clock::Timekeeper>();
    keepAlive->AddEventListener(clock::TimekeeperEvent::CHANGE, [this](Event&) { OnKeepAliveTick(); });
  }
  keepAlive->setValue(0);
  keepAlive->setTickDuration(keepAliveDelay);
  keepAlive->setTickFrequency(keepAliveDelay);
  if (!keepAlive->Running()) keepAlive->startTicking(true);
}

void SocketConnection::StopKeepAlive() {
  if (keepAlive && keepAlive->Running()) keepAlive->stopTicking();
}

void SocketConnection::DiscardKeepAlive() {
  if (!keepAlive) return;
  keepAlive->RemoveAllEventListeners();
  keepAlive->destroy();
  keepAlive.reset();
}

void SocketConnection::OnKeepAliveTick() {
  SocketConnectionMessageBlock keep;
  keep.Type = Type::KeepAlive;
  SendBlockMessage(keep);
  // The count is tested before it is raised. With delays of 3000 and 1000 the quotient is 3: ticks
  // 1 to 3 see 0, 1 and 2, tick 4 sees 3 and sends a probe, and the count goes to 0 and then 1, so
  // the next probes follow at ticks 7 and 10. The division is in double, so 2500 over 1000 gives
  // 2.5 and also waits for a count of 3.
  if (healthCheckSkipCount >= static_cast<double>(healthCheckDelay) / keepAliveDelay) {
    SendHealthCheck();
    healthCheckSkipCount = 0;
  }
  ++healthCheckSkipCount;
}

void SocketConnection::SendHealthCheck() {
  SocketConnectionMessageBlock probe;
  probe.Type = Type::HealthCheck;
  probe.BlockId = std::to_string(nextHealthCheck);
  // With eight probes unanswered the oldest gives way; an answer to it that still arrives finds no
  // entry and is ignored.
  if (pendingHealthChecks.size() == MAX_PENDING_HEALTH_CHECKS) pendingHealthChecks.pop_front();
  pendingHealthChecks.push_back({nextHealthCheck++, Now()});
  SendBlockMessage(probe);
}

void SocketConnection::OnHealthCheckAnswer(const std::string& number) {
  std::uint32_t answered = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), answered);
  // The whole text must be one number: an empty text, "12x" or a value beyond 32 bits is ignored.
  if (error != std::errc() || end != number.data() + number.size()) return;
  for (auto it = pendingHealthChecks.begin(); it != pendingHealthChecks.end(); ++it) {
    if (it->number != answered) continue;
    latency = Now() - it->sentAt;
    // Probes sent before the answered one will not be measured any more.
    pendingHealthChecks.erase(pendingHealthChecks.begin(), it + 1);
    // Keeps a sliding window of the last four latencies, oldest first.
    if (latencyArray.size() == HIGH_LATENCY_MAX_ATTEMPT) latencyArray.erase(latencyArray.begin());
    latencyArray.push_back(latency);
    // The limit counts as reached only with four samples, each at 800 ms or more: 900, 850, 800
    // and 1200 raise the event, and so does every further slow answer. A single 700 holds it back
    // until four slow ones have followed, or ResetLatencyCheck starts the window afresh.
    bool slow = latencyArray.size() == HIGH_LATENCY_MAX_ATTEMPT;
    for (double l : latencyArray) slow = slow && l >= HIGH_LATENCY_THRESHOLD;
    if (slow) DispatchEventWith(SocketConnectionEvent::LATENCY_LIMIT_REACHED);
    return;
  }
}

// --- receiving

void SocketConnection::OnConnect(std::uint64_t gen) {
  if (gen != generation) return;
  retired.clear();
  // The state, the keep-alive and the batcher are all set up before "connected" is sent. A
  // listener may then sign in or close the link at once, and a close finds everything it has to
  // undo.
  open = true;
  StartKeepAlive();
  if (usePooler) Pooler().Start(this);
  DispatchEventWith(SocketConnectionEvent::CONNECTED);
}

void SocketConnection::OnData(std::uint64_t gen) {
  if (gen != generation || !socket) return;
  retired.clear();
  const auto arrived = socket->ReadAll();
  if (!receiveBuffer.Append(arrived)) {
    Trace("socket: over " + std::to_string(socketwire::FrameBuffer::DEFAULT_CAPACITY) +
          " bytes without a frame tag; closing");
    ClosePath();
    return;
  }
  // A handler may close or re-open the link: the frames behind belong to the old connection.
  while (gen == generation) {
    auto payload = receiveBuffer.Next();
    if (!payload) break;
    HandleFrame(*payload);
  }
}

void SocketConnection::HandleFrame(const std::vector<std::uint8_t>& payload) {
  // The first two bytes alone settle the kind: a frame that looks like a block but does not read
  // is dropped, not tried as game data.
  if (StartsLikeBlock(payload)) {
    const std::string_view text(reinterpret_cast<const char*>(payload.data()), payload.size());
    if (auto block = SocketConnectionMessageBlock::fromJSONString(text)) {
      HandleBlock(*block);
    } else {
      Trace("socket: control block dropped");
    }
    return;
  }
  auto value = platform::codec::DecodeAmf3(payload, gameDataRegistry, {.maxAllocation = MAX_DECODE_ALLOCATION});
  if (!value) Trace("socket: game data does not decode: " + value.Error().message);
  // Sent even when decoding failed, with empty params, so a listener has to check for a value
  // before it casts.
  SocketConnectionEvent e(SocketConnectionEvent::RECEIVED_GAME_DATA,
                          value ? std::any(std::move(value).Value()) : std::any());
  DispatchEvent(e);
}

void SocketConnection::HandleBlock(const SocketConnectionMessageBlock& block) {
  const auto raise = [this, &block](const std::string& type) {
    SocketConnectionEvent e(type, block);
    DispatchEvent(e);
  };
  switch (block.Type) {
    case Type::SignIn: {
      signInPending = false;
      // A "signedin" listener may close or re-open the link. The comparison after the event keeps
      // the first probe from going out on a connection that has not signed in. Otherwise it is
      // sent straight away, without waiting for the keep-alive count.
      const std::uint64_t gen = generation;
      raise(SocketConnectionEvent::SIGNEDIN);
      if (gen == generation) SendHealthCheck();
      break;
    }
    case Type::CreateRoom: raise(SocketConnectionEvent::ROOM_CREATED); break;
    case Type::JoinRoom: raise(SocketConnectionEvent::ROOM_JOINED); break;
    case Type::NotifyDisconnect: raise(SocketConnectionEvent::PLAYER_DISCONNECTED); break;
    case Type::NotifyPlayerJoined: raise(SocketConnectionEvent::PLAYER_JOINED); break;
    case Type::NotifyPlayerLinkIssue: raise(SocketConnectionEvent::LINK_ISSUE); break;
    case Type::NotifyInboxMessage: raise(SocketConnectionEvent::NOTIFY_INBOX_MESSAGE); break;
    case Type::HealthCheck: OnHealthCheckAnswer(block.BlockId); break;
    case Type::GeneralError:
      // Only an error that answers a sign-in is one: the server closes the connection after it.
      if (signInPending) {
        // Cleared before the event, so one sign-in gives at most one refusal, and a listener that
        // signs in again sets the flag anew without it being wiped afterwards.
        signInPending = false;
        raise(SocketConnectionEvent::SIGNIN_REFUSED);
      }
      break;
    default: break;
  }
}

void SocketConnection::OnPeerClose(std::uint64_t gen) {
  if (gen == generation) ClosePath();
}

void SocketConnection::OnError(std::uint64_t gen, Event& e) {
  if (gen != generation) return;
  // Read before the dispatch, since a listener may close or re-open the link and so change it. If
  // one did, the generation differs too, and ClosePath is skipped so that it does not close the
  // new connection.
  const bool wasOpen = open;
  SocketConnectionErrorEvent error(e.params.has_value() ? e.params : std::any());
  // A socket event is passed on whole, as a copy; an event of another class contributes only its
  // own params.
  if (const auto* socketEvent = dynamic_cast<SocketEvent*>(&e)) error.params = *socketEvent;
  DispatchEvent(error);
  // A connection that broke after it opened is closed like any other; a failed attempt only
  // reports the error.
  if (gen == generation && wasOpen) ClosePath();
}

}  // namespace vodurozarorezi::socketconnection
