// SocketGameDataManager: the join exchange, the players, the load barrier, the host hand-over,
// the refresh and peer loss; every received message checked before it is read.
#include "vodurozarorezi/hedgewick/multiplayer/SocketGameDataManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TimerEvent.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/hedgewick/multiplayer/SocketGameDataCheck.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataType.h"
#include "vodurozarorezi/socketconnection/SocketConnectionEvent.h"
#include "vodurozarorezi/socketconnection/SocketConnectionMessageBlock.h"
#include "vodurozarorezi/utils/AmfPoint.h"

namespace vodurozarorezi::hedgewick::multiplayer {
namespace {

using platform::codec::AmfValue;
using platform::core::Event;
using socketconnection::SocketConnectionEvent;
using socketgamedata::SocketGameData;
using Type = socketgamedata::SocketGameDataType;
using Players = std::vector<std::shared_ptr<info::PlayerInfo>>;

// Runs the session of a two-player game as reactions to link events and received messages.
// Received data goes through Receive into Handle, which checks each message and passes it to a
// handler here or to the stage; outgoing messages leave through Send. The handlers share the
// player list in MultiplayerSettings, whose front entry is this device's own player, and the
// IsHost flag. A game moves from the room event to the join exchange, then GAME_READY, then the
// load barrier, which both sides leave through BarrierPassed. PeerLoss can cut in at any of these
// stages and turns a running game into a single-player one.
std::shared_ptr<SocketGameData> Message(std::int32_t type, std::vector<AmfValue> payload) {
  auto message = std::make_shared<SocketGameData>();
  message->DataTypeId = type;
  message->GameDataInfo = std::move(payload);
  return message;
}

// An event that carries no message block gives an empty id, so the caller needs no null test.
std::string BlockUser(Event& e) {
  const auto* block = e.Params<socketconnection::SocketConnectionMessageBlock>();
  return block ? block->UserId : std::string();
}

// The test relies on the order of the type numbers: a new type numbered between UPDATE_OBJECT and
// REVIVE_ENDED counts as in-stage without being named. The two invite types are taken out because
// they are exchanged before a stage has to exist. Handle's default case calls the stage without a
// null test, so a type meant for Apply has to be covered here.
bool InStage(std::int32_t type) {
  return type == Type::PLAYER_SPAWNER_FINISH ||
         (type >= Type::UPDATE_OBJECT && type <= Type::REVIVE_ENDED && type != Type::PLAYER_INVITE_HOST_READY &&
          type != Type::PLAYER_INVITE_READY) ||
         type == Type::PING_HELPME;
}

}  // namespace

// --- construction ---

SocketGameDataManager::SocketGameDataManager(IGameDataLink& link, Hooks hooks) : link(link), hooks(std::move(hooks)) {
  // Each listener is registered with this object as its owner, which lets the destructor remove
  // them all in one call. Inside the lambdas the member has to be written this->link, because the
  // plain name means the constructor's parameter, which they don't capture.
  link.AddEventListener(
      SocketConnectionEvent::CONNECTED, [this](Event&) { this->link.SignIn(); }, 0, this);
  link.AddEventListener(
      SocketConnectionEvent::SIGNEDIN,
      [this](Event&) {
        // Without a RoomInfo the chain of connect, sign in and join stops here and no room is
        // asked for.
        if (MultiplayerSettings::RoomInfo) this->link.JoinRoom(MultiplayerSettings::RoomInfo->RoomId);
      },
      0, this);
  link.AddEventListener(
      SocketConnectionEvent::ROOM_CREATED, [this](Event&) { OnRoomCreated(); }, 0, this);
  link.AddEventListener(
      SocketConnectionEvent::ROOM_JOINED, [this](Event&) { OnRoomJoined(); }, 0, this);
  link.AddEventListener(
      SocketConnectionEvent::PLAYER_JOINED, [](Event&) { platform::core::Trace("multiplayer: a player joined"); }, 0,
      this);
  link.AddEventListener(
      SocketConnectionEvent::PLAYER_DISCONNECTED, [this](Event& e) { OnPlayerDisconnected(BlockUser(e)); }, 0, this);
  link.AddEventListener(
      SocketConnectionEvent::DISCONNECTED, [this](Event&) { OnDisconnected(); }, 0, this);
  link.AddEventListener(
      SocketConnectionEvent::LINK_ISSUE, [this](Event&) { ShowLinkIssue(); }, 0, this);
  link.AddEventListener(
      SocketConnectionEvent::LATENCY_LIMIT_REACHED, [this](Event&) { OnLatencyLimit(); }, 0, this);
  link.AddEventListener(
      SocketConnectionEvent::RECEIVED_GAME_DATA,
      [this](Event& e) {
        if (const auto* value = e.Params<AmfValue>()) Receive(*value);
      },
      0, this);
}

SocketGameDataManager::~SocketGameDataManager() {
  // The listeners and the timers' calls hold a raw pointer to this manager, so both must be gone
  // before its members are destroyed.
  link.RemoveEventListenersOf(this);
  Cancel(loadReadyTimer);
  Cancel(inviteStartTimer);
  Cancel(inviteLoadTimer);
  Cancel(resumeTimer);
  Cancel(barrierTimer);
}

// The front of the list is this device's player, and the code below counts on that order: index 1
// is the other player. The result is null while the list is empty.
std::shared_ptr<info::PlayerInfo> SocketGameDataManager::Own() const {
  return MultiplayerSettings::AllPlayersInfo.empty() ? nullptr : MultiplayerSettings::AllPlayersInfo.front();
}

std::string SocketGameDataManager::OwnId() const {
  const auto own = Own();
  return own && own->InfoUser ? own->InfoUser->Id : std::string();
}

std::string SocketGameDataManager::Text(const std::string& key) const { return hooks.Text ? hooks.Text(key) : key; }

// A slot holds one pending call, so a new call for the same slot replaces the old one. The slot is
// not cleared when the timer fires; a call that should no longer count as pending has to cancel
// its own slot, as the barrier's timeout does.
void SocketGameDataManager::After(std::shared_ptr<platform::core::Timer>& slot, double ms, std::function<void()> call) {
  Cancel(slot);
  slot = std::make_shared<platform::core::Timer>(ms, 1);
  slot->AddEventListener(platform::core::TimerEvent::TIMER, [call = std::move(call)](Event&) { call(); });
  slot->Start();
}

// Setting the slot to null matters as much as stopping the timer, since AwaitingPlayers,
// LoadReadyRepeating and PeerLoss read a non-null slot as still waiting.
void SocketGameDataManager::Cancel(std::shared_ptr<platform::core::Timer>& slot) {
  if (!slot) return;
  slot->Stop();
  slot = nullptr;
}

// --- the join exchange ---

void SocketGameDataManager::OnRoomCreated() {
  MultiplayerSettings::IsHost = true;
  hostWaiting = true;
  joinSent = false;
}

void SocketGameDataManager::OnRoomJoined() {
  MultiplayerSettings::IsHost = false;
  hostWaiting = false;
  const auto own = MultiplayerSettings::GetPlayerInfo(OwnId());
  if (!own) return;
  // The flag is raised before the join goes out, so the check already knows that an answer is
  // expected.
  joinSent = true;
  Send(Type::PLAYER_JOIN, {AmfValue(own)});
}

// The hero is built with this device's own tables, and just the attributes, user, skin and two
// season values are taken from the received record. Position and readiness flags are left out, so
// a caller that needs them copies them itself. Without the hook, or when it gives null, a plain
// PlayerInfo is filled instead.
std::shared_ptr<info::PlayerInfo> SocketGameDataManager::Rebuilt(const info::PlayerInfo& received) const {
  auto hero = hooks.HeroFromAttributes ? hooks.HeroFromAttributes(received.Attributes) : nullptr;
  if (!hero) hero = std::make_shared<info::PlayerInfo>();
  hero->Attributes = received.Attributes;
  hero->InfoUser = received.InfoUser;
  hero->AssetTypeId = received.AssetTypeId;
  hero->PlayerMaxSeason = received.PlayerMaxSeason;
  hero->PlayerSelectedSeason = received.PlayerSelectedSeason;
  return hero;
}

void SocketGameDataManager::OnPlayerJoin(const SocketGameData& message) {
  // From here on the check sees that the host no longer waits for a join. The payload is read
  // without tests because Handle let the check look at it first.
  hostWaiting = false;
  const auto received = message.GameDataInfo.front().As<info::PlayerInfo>();
  auto hero = Rebuilt(*received);
  MultiplayerSettings::AddPlayer(hero);
  const auto own = Own();
  // The two heroes never look alike.
  if (own && own->AssetTypeId == 0 && hero->AssetTypeId == 0) hero->AssetTypeId = 1;
  // The answer lists every player, the guest included, after the skin was settled, so the guest
  // learns the skin the host gave it.
  std::vector<AmfValue> list;
  for (const auto& p : MultiplayerSettings::AllPlayersInfo) list.emplace_back(p);
  Send(Type::PLAYER_INFO, std::move(list));
  PlayersComplete();
}

void SocketGameDataManager::OnPlayerInfo(const SocketGameData& message) {
  joinSent = false;
  const std::string ownId = OwnId();
  // Both values are taken before the loop because AddPlayer changes the list the own entry comes
  // from. Example: both players chose skin 0, so the host sends 0 for itself and 1 for the guest.
  // The guest turns its own 1 back into 0 and the host's 0 into 1, and each device shows its own
  // hero with skin 0 and the other with 1.
  const auto own = Own();
  // The host made the guest's skin 1 only when both were 0: only then is it undone here.
  const bool ownSkinWasZero = own && own->AssetTypeId == 0;
  for (const auto& value : message.GameDataInfo) {
    const auto received = value.As<info::PlayerInfo>();
    auto hero = Rebuilt(*received);
    // The position comes from the host's record, as Rebuilt does not carry it over.
    hero->PlayerPosition = received->PlayerPosition;
    if (received->InfoUser->Id == ownId) {
      if (hero->AssetTypeId == 1 && ownSkinWasZero) hero->AssetTypeId = 0;
    } else if (own && own->AssetTypeId == 0 && hero->AssetTypeId == 0) {
      hero->AssetTypeId = 1;
    }
    MultiplayerSettings::AddPlayer(hero, false);
  }
  PlayersComplete();
}

void SocketGameDataManager::PlayersComplete() {
  const auto& players = MultiplayerSettings::AllPlayersInfo;
  if (MultiplayerSettings::IsFriendInviteGame) {
    // Raised before the panel opens, so that a close counts as a failed connection.
    // CheckIfAllInvitePlayerReady lowers it before it closes the panel itself, which keeps the
    // message away when the game starts normally.
    inviteListening = true;
    if (hooks.OpenInvitePreGamePanel)
      hooks.OpenInvitePreGamePanel([this] {
        if (!inviteListening) return;
        inviteListening = false;
        if (hooks.ShowCouldNotConnect) hooks.ShowCouldNotConnect();
      });
    if (hooks.ForceCloseInvitePanel) hooks.ForceCloseInvitePanel();
  } else if (!players.empty()) {
    // The season is the average of the players' choices, rounded half up and capped by the lowest
    // season that every player has reached. Example: choices 2 and 5 give 3.5, which becomes 4; if
    // one player's maximum is 3, the result is 3. An invited game skips this, because there the
    // host's choice arrives with its ready message.
    std::int64_t sum = 0;
    std::int32_t lowestMax = players.front()->PlayerMaxSeason;
    for (const auto& p : players) {
      sum += p->PlayerSelectedSeason;
      lowestMax = std::min(lowestMax, p->PlayerMaxSeason);
    }
    auto season = static_cast<std::int32_t>(std::floor(static_cast<double>(sum) / players.size() + 0.5));
    if (season > lowestMax) season = lowestMax;
    players.front()->PlayerSelectedSeason = season;
  }
  if (players.size() > 1 && players[1]->InfoUser && hooks.AddRecentPlayer) hooks.AddRecentPlayer(players[1]->InfoUser);
  DispatchEventWith(GAME_READY);
}

// --- invited game ---

void SocketGameDataManager::SendPlayerInviteReady() {
  const auto own = Own();
  if (!own) return;
  // Set before the send, so that the record carries the flag and the check below counts this
  // device.
  own->PlayerInviteReady = true;
  Send(MultiplayerSettings::IsHost ? Type::PLAYER_INVITE_HOST_READY : Type::PLAYER_INVITE_READY, {AmfValue(own)});
  CheckIfAllInvitePlayerReady();
}

void SocketGameDataManager::OnInviteReady(const SocketGameData& message, bool fromHost) {
  const auto received = message.GameDataInfo.front().As<info::PlayerInfo>();
  if (fromHost) {
    // The guest takes over the host's season, both for its own entry and as the last selection. A
    // guest's ready message changes no season.
    if (const auto own = Own()) own->PlayerSelectedSeason = received->PlayerSelectedSeason;
    MultiplayerSettings::LastSelectedSeason = received->PlayerSelectedSeason;
  }
  if (const auto sender = MultiplayerSettings::GetPlayerInfo(received->InfoUser->Id)) sender->PlayerInviteReady = true;
  CheckIfAllInvitePlayerReady();
}

void SocketGameDataManager::CheckIfAllInvitePlayerReady() {
  const auto& players = MultiplayerSettings::AllPlayersInfo;
  // The empty list is ruled out first, since all_of is true for no elements.
  const bool all = !players.empty() &&
                   std::all_of(players.begin(), players.end(), [](const auto& p) { return p && p->PlayerInviteReady; });
  if (!all) {
    const auto own = Own();
    if (hooks.PreGameWaiting) hooks.PreGameWaiting(own && own->PlayerInviteReady);
    return;
  }
  inviteListening = false;
  if (hooks.ClosePreGamePanel) hooks.ClosePreGamePanel();
  // The stage is made after 1.25 s, before the start's own delays would mark the game online.
  MultiplayerSettings::OnlineGame = true;
  // Both timers start now, so the stage is loaded 250 ms after the game start. Running through
  // here again replaces both.
  After(inviteStartTimer, INVITE_START_GAME_MS, [this] {
    if (hooks.StartGame) hooks.StartGame(true);
  });
  After(inviteLoadTimer, INVITE_LOAD_STAGE_MS, [this] {
    if (hooks.LoadStage) hooks.LoadStage();
  });
}

// --- load barrier ---

void SocketGameDataManager::AwaitAllPlayers(std::function<void()> passed, std::function<void()> timedOut) {
  // The callback and the time limit are in place before readiness is announced, because on the
  // host SetHostReady can pass the barrier within this very call when the guest was ready first.
  barrierPassed = std::move(passed);
  After(barrierTimer, LOAD_BARRIER_LIMIT_MS, [this, timedOut = std::move(timedOut)] {
    // The slot is cleared before the link is closed, so that a peer loss following the close does
    // not take the barrier for still waiting and call `passed`.
    Cancel(barrierTimer);
    barrierPassed = nullptr;
    StopSendPlayerLoadReady();
    link.Disconnect();
    if (timedOut) timedOut();
  });
  if (MultiplayerSettings::IsHost) {
    SetHostReady();
  } else {
    SendPlayerLoadReady();
  }
}

void SocketGameDataManager::BarrierPassed() {
  Cancel(barrierTimer);
  DispatchEventWith(ALLPLAYER_READY);
  // The callback is moved out and the member cleared before it runs, so it may start a new wait
  // whose callback then stays in place. Without a stored callback just the event goes out.
  if (auto passed = std::move(barrierPassed)) {
    barrierPassed = nullptr;
    passed();
  }
}

void SocketGameDataManager::SendPlayerLoadReady() {
  const auto own = Own();
  if (!own) return;
  // The attack data is taken off the own entry while it is handed to Send and is put back right
  // after.
  auto attacks = std::move(own->AttackProperties);
  auto current = std::move(own->CurrentAttackProperties);
  own->AttackProperties.clear();
  own->CurrentAttackProperties = nullptr;
  Send(Type::PLAYER_LOADREADY, {AmfValue(own)});
  own->AttackProperties = std::move(attacks);
  own->CurrentAttackProperties = own->AttackProperties.empty() ? current : own->AttackProperties.front();
  // The timer fires once, so each round arms the next. The barrier's release, its timeout or a
  // peer loss ends the repetition.
  After(loadReadyTimer, LOAD_READY_REPEAT_MS, [this] { SendPlayerLoadReady(); });
}

void SocketGameDataManager::StopSendPlayerLoadReady() { Cancel(loadReadyTimer); }

void SocketGameDataManager::SetHostReady() {
  if (const auto own = Own()) own->PlayerReady = true;
  CheckAllLoadReady();
}

void SocketGameDataManager::OnLoadReady(const SocketGameData& message) {
  // Just the user id of each record is used, and setting the flag again changes nothing, so the
  // guest's repeats do no harm to it.
  for (const auto& value : message.GameDataInfo)
    if (const auto p = MultiplayerSettings::GetPlayerInfo(value.As<info::PlayerInfo>()->InfoUser->Id))
      p->PlayerReady = true;
  CheckAllLoadReady();
}

void SocketGameDataManager::CheckAllLoadReady() {
  const auto& players = MultiplayerSettings::AllPlayersInfo;
  // The host can't release the barrier without a stage, because the release carries the stage's
  // spawn choices. A guest that reported early keeps its flag, and SetHostReady runs this test
  // again.
  if (players.empty() || !stage) return;
  for (const auto& p : players)
    if (!p->PlayerReady) return;
  std::vector<AmfValue> choices;
  for (auto index : stage->SpawnSpotChoices()) choices.emplace_back(index);
  Send(Type::ALLPLAYER_LOADREADY, std::move(choices));
  StopSendPlayerLoadReady();
  BarrierPassed();
}

void SocketGameDataManager::OnAllPlayerLoadReady(const SocketGameData& message) {
  StopSendPlayerLoadReady();
  if (stage) {
    // The host's choices are set before the barrier passes, so the season starts with the same
    // spawn spots on both devices.
    std::vector<std::int32_t> choices;
    for (const auto& value : message.GameDataInfo) choices.push_back(*value.If<std::int32_t>());
    stage->SetSpawnSpotChoices(choices);
  }
  BarrierPassed();
}

// --- host hand-over and refresh ---

void SocketGameDataManager::ChangeHost(const std::string& userId) {
  // This device gives up the role first and then names the new host; the receiver compares that id
  // with its own in Handle.
  MultiplayerSettings::IsHost = false;
  Send(Type::PLAYER_CHANGEHOST, {AmfValue(userId)});
}

// The stage is told of the refresh before the requests go out. The other device answers them with
// UPDATE_OBJECT_FROM_REQUEST and, if it has spawner state, UPDATE_SPAWNER.
void SocketGameDataManager::Reconnect() {
  link.StartKeepAlive();
  if (stage) {
    stage->ShowDisconnect(false);
    stage->RefreshRequested();
  }
  Send(Type::REQUEST_ALLOBJECT);
  Send(Type::REQUEST_SPAWNER);
}

void SocketGameDataManager::Warn(const std::string& key, std::function<void()> closed) {
  if (hooks.ShowWarning) {
    hooks.ShowWarning(Text(key), std::move(closed));
  } else if (closed) {
    closed();
  }
}

// --- senders ---

void SocketGameDataManager::Send(std::int32_t type, std::vector<AmfValue> payload) {
  auto message = Message(type, std::move(payload));
  if (Type::IsSentAtOnce(type)) {
    link.SendNow(AmfValue(message));
  } else {
    link.Batch(AmfValue(message));
  }
}

void SocketGameDataManager::SendScore() {
  const auto own = Own();
  if (!own || !own->PlayerScore) return;
  Send(Type::PLAYER_ENDSTAGE, {AmfValue(own->PlayerScore)});
}

void SocketGameDataManager::SendRetry() {
  const auto own = Own();
  if (!own) return;
  own->PlayerRetryReady = true;
  Send(Type::PLAYER_RETRY, {AmfValue(OwnId())});
}

// This also serves as the answer to REQUEST_SPAWNER. Nothing is sent while there is no stage or
// its spawner state is null.
void SocketGameDataManager::SendSpawnwer() {
  if (!stage) return;
  auto state = stage->SpawnerState();
  if (state.IsNullish()) return;
  Send(Type::UPDATE_SPAWNER, {std::move(state)});
}

void SocketGameDataManager::SendPing(double tileX, double tileY, std::int32_t pingType) {
  // The ping type is itself the message type, and the payload is one point in tiles.
  Send(pingType, {AmfValue(std::make_shared<utils::AmfPoint>(tileX, tileY))});
}

// --- received game data ---

void SocketGameDataManager::Receive(const AmfValue& value) {
  // Any arriving data takes the disconnect sign down, even if it is refused later. The OnlineGame
  // test keeps the sign up once PeerLoss has made the game single-player.
  if (MultiplayerSettings::OnlineGame && stage) stage->ShowDisconnect(false);
  if (const auto one = value.As<SocketGameData>()) {
    Handle(*one);
    return;
  }
  const auto array = value.Array();
  if (!array) return;
  // Each message is checked and handled in turn: a handler's own sends and changes come before
  // the next message's check.
  for (const auto& element : array->dense) {
    const auto message = element.As<SocketGameData>();
    if (!message) {
      ++refused;
      platform::core::Trace("multiplayer: dropped a batch element that is not a message");
      continue;
    }
    Handle(*message);
  }
}

void SocketGameDataManager::Handle(const SocketGameData& message) {
  const std::int32_t type = message.DataTypeId;
  // In-stage messages mean nothing between games.
  if (InStage(type) && !stage) return;
  // The context is built anew for each message, because the one before it in a batch may have
  // changed the host role, the join flags or the players.
  SocketGameDataCheck::Context context;
  context.ownId = OwnId();
  context.isHost = MultiplayerSettings::IsHost;
  context.hostWaiting = hostWaiting;
  context.joinSent = joinSent;
  context.players = &MultiplayerSettings::AllPlayersInfo;
  context.stage = stage;
  if (auto why = SocketGameDataCheck::Refusal(message, context)) {
    ++refused;
    platform::core::Trace("multiplayer: dropped message " + std::to_string(type) + ": " + *why);
    return;
  }
  switch (type) {
    case Type::PLAYER_JOIN: OnPlayerJoin(message); return;
    case Type::PLAYER_INFO: OnPlayerInfo(message); return;
    case Type::PLAYER_LOADREADY: OnLoadReady(message); return;
    case Type::ALLPLAYER_LOADREADY: OnAllPlayerLoadReady(message); return;
    case Type::PLAYER_CHANGEHOST:
      MultiplayerSettings::IsHost = *message.GameDataInfo.front().If<std::string>() == OwnId();
      return;
    case Type::REQUEST_ALLOBJECT:
      if (stage) Send(Type::UPDATE_OBJECT_FROM_REQUEST, stage->AllObjectRecords());
      return;
    case Type::REQUEST_SPAWNER: SendSpawnwer(); return;
    case Type::PLAYER_INVITE_HOST_READY: OnInviteReady(message, true); return;
    case Type::PLAYER_INVITE_READY: OnInviteReady(message, false); return;
    case Type::FOLLOW_OBJECT: return;
    // The stage is not null for the in-stage types, since they were dropped at the top when there
    // was none.
    default: stage->Apply(message); return;
  }
}

// --- peer loss ---

void SocketGameDataManager::OnPlayerDisconnected(const std::string& userId) {
  // Only the other player can leave this device's game.
  if (userId == OwnId() || !MultiplayerSettings::GetPlayerInfo(userId)) {
    platform::core::Trace("multiplayer: ignored a leave naming " + userId);
    return;
  }
  PeerLoss(userId, false);
}

// The join flags are cleared so that the next room starts its exchange from the beginning.
void SocketGameDataManager::OnDisconnected() {
  hostWaiting = false;
  joinSent = false;
  PeerLoss("", true);
}

void SocketGameDataManager::OnLatencyLimit() {
  if (!stage || !stage->GameStarted()) return;
  const auto& players = MultiplayerSettings::AllPlayersInfo;
  if (players.size() == 2 && players[1]->InfoUser) {
    PeerLoss(players[1]->InfoUser->Id, false);
  }
  if (hooks.PageView) hooks.PageView("Stage_LATENCY_LIMIT_REACHED");
  std::string text = Text("Warning.LatencyIssue");
  if (hooks.OffWifi && hooks.OffWifi()) text += " " + Text("Warning.LatencyIssue.Wifi");
  // The stage is tested again because PeerLoss runs hooks and may end the stage.
  if (!stage) return;
  stage->PauseStage();
  if (hooks.ShowWarning)
    hooks.ShowWarning(text, [this] {
      After(resumeTimer, LATENCY_RESUME_MS, [this] {
        if (stage) stage->ResumeStage();
      });
    });
}

void SocketGameDataManager::PeerLoss(const std::string& leaver, bool ownLink) {
  StopSendPlayerLoadReady();
  // Before the game has started, closing the panel is all there is to do; the player list and the
  // host role stay as they are.
  if (hooks.PreGamePanelOpen && hooks.PreGamePanelOpen()) {
    if (hooks.ClosePreGamePanel) hooks.ClosePreGamePanel();
    return;
  }
  if (!stage) return;
  // The ids are gathered first because the loop below removes players from the list that they come
  // from.
  std::vector<std::string> leavers;
  if (ownLink) {
    // The own link closed: every other player leaves this device's game.
    for (std::size_t i = 1; i < MultiplayerSettings::AllPlayersInfo.size(); ++i)
      if (const auto& p = MultiplayerSettings::AllPlayersInfo[i]; p && p->InfoUser) leavers.push_back(p->InfoUser->Id);
  } else {
    leavers.push_back(leaver);
  }
  for (const auto& id : leavers) {
    const auto player = MultiplayerSettings::GetPlayerInfo(id);
    if (!player) continue;
    // Read before RemoveLeaver, so the ticker depends on whether the stage was still running when
    // the player left.
    const bool ended = stage->IsEndStage();
    if (stage->RemoveLeaver(id) && !ended && !ownLink && hooks.ShowDisconnectTicker) {
      std::string name = player->InfoUser ? player->InfoUser->Name : id;
      std::string text = Text("Ticker.Disconnected");
      const auto at = text.find("{0}");
      if (at != std::string::npos) text.replace(at, 3, name);
      hooks.ShowDisconnectTicker(text);
    }
    MultiplayerSettings::RemovePlayer(id);
  }
  if (MultiplayerSettings::AllPlayersInfo.size() == 1) MultiplayerSettings::OnlineGame = false;
  stage->ShowDisconnect(true);
  // The remaining device takes the host role, as nobody else is left to make the host's decisions.
  MultiplayerSettings::IsHost = true;
  link.Disconnect();
  // A season waiting at the barrier goes on alone.
  if (barrierTimer) BarrierPassed();
  // If the own hero is already down, no other player is left to carry on, so the stage ends. The
  // stage is tested again because passing the barrier runs outside code.
  if (stage && stage->MainPlayerDown() && !stage->IsEndStage()) stage->EndStage();
}

void SocketGameDataManager::ShowLinkIssue() {
  if (stage) stage->ShowDisconnect(true);
}

}  // namespace vodurozarorezi::hedgewick::multiplayer
