// The root's background and foreground cycle, and the connection to online rooms with the
// reading of the launch arguments.
#include "platform/core/Clock.h"
#include "platform/core/TimerEvent.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/clock/GlobalClock.h"
#include "vodurozarorezi/hedgewick/app/Hedgewick.h"
#include "vodurozarorezi/hedgewick/app/LaunchArguments.h"
#include "vodurozarorezi/hedgewick/app/Main.h"
#include "vodurozarorezi/hedgewick/app/StartGameManager.h"
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/utils/MobileVersion.h"

namespace vodurozarorezi::hedgewick::app {

using multiplayer::MultiplayerSettings;
using platform::core::Event;

namespace {
constexpr double DEEP_LINK_DELAY_S = 0.7;
double Now() { return platform::core::Clock::Current().NowMs(); }
}  // namespace

// --- background cycle ---

void Hedgewick::AppInBackground(Event*) {
  // The advertisement flow calls this directly in OnAdStarted, and the platform may report the
  // same switch as well. The flag makes the second call do nothing, so the saved clock and
  // renderer states are not overwritten with the already paused ones.
  if (appInBackground) return;
  sounds::SoundManager::getInstance()->muteFlashSound(true);
  // A match that is starting counts as a match: the start goes on and the return resumes it.
  bool inMatch = CurrentStage != nullptr || InGame;
  if (inMatch) {
    auto* clock = clock::GlobalClock::getInstance();
    // Remembers that the clock was already standing before this cycle, for example in a paused
    // match. DelayedReturn then leaves it standing instead of resuming play behind the pause.
    isClockPaused = !clock->Running();
    clock->PauseClock();
    // An online match that is still starting (no stage yet) counts its absence as well, or the
    // return would find it without a time and end it.
    if (IsOnlineMatch()) {
      // A host that leaves hands its role to the player at index 1; InitMultiplayer puts the local
      // player in first. The hand-over needs a stage and at least two players, so a match still
      // starting keeps its host. IsHost is cleared here so that this device stops acting as host
      // after the return.
      if (CurrentStage && MultiplayerSettings::IsHost && MultiplayerSettings::AllPlayersInfo.size() > 1 &&
          services.SocketGameData) {
        const auto& other = MultiplayerSettings::AllPlayersInfo[1];
        if (other && other->InfoUser) {
          services.SocketGameData->ChangeHost(other->InfoUser->Id);
          MultiplayerSettings::IsHost = false;
        }
      }
      if (services.Socket) services.Socket->StopKeepAlive();
      onlineGameTime = Now();
      if (onlineTimeout) onlineTimeout->Stop();
      // The timer covers an absence that outlasts the limit while code still runs: it passes
      // false, which closes the socket but keeps the stage. The stage is removed on the return,
      // where DelayedReturn measures the absence again from onlineGameTime. Any timer left from an
      // earlier absence is stopped first.
      onlineTimeout = std::make_shared<platform::core::Timer>(ONLINE_GAME_MAX_TIME_MS, 1);
      onlineTimeout->AddEventListener(platform::core::TimerEvent::TIMER,
                                      life.Guard([this](Event&) { OnlineGameTimeOut(false); }));
      onlineTimeout->Start();
    }
  } else {
    // Adverts and system panels clear IsRegularAppInBackgroundCycle before they take the screen.
    // For them the pop-ups, the upgrade manager and the back-office connection stay as they are,
    // and just the frame hook goes. During a match the hook is kept, so HookFrame on the return
    // finds it in place.
    if (IsRegularAppInBackgroundCycle) {
      popups::PopUpManager::RemoveAllPopUps();
      if (HomeScreenMain && HomeScreenMain->IsHomescreenAnimationCompleted()) ReleaseUpgradeManager();
      if (services.StopBackOfficeKeepAlive) services.StopBackOfficeKeepAlive();
    }
    UnhookFrame();
  }
  if (IsRegularAppInBackgroundCycle && services.ProfileManager)
    services.ProfileManager->DisconnectNotificationsClient();
  if (services.MatchMaking && services.MatchMaking->IsRunning()) services.MatchMaking->Stop();
  StopRenderer();
  appInBackground = true;
  if (services.Profile) services.Profile->SaveOnline();
  // Wall-clock time: the profile manager compares it with dates.
  lastAppInBackground = platform::core::Clock::Current().DateMs();
}

bool Hedgewick::IsOnlineMatch() const {
  // Until the stage exists, OnlineGame can still hold the value of the previous match, because
  // StartGame sets it just before LoadStage. During that wait the answer comes from
  // startingOnlineGame instead.
  return CurrentStage ? MultiplayerSettings::OnlineGame : InGame && startingOnlineGame;
}

void Hedgewick::StopRenderer() {
  // Despite its name, the field records whether rendering was already off before this cycle.
  // StartRendererAgain switches it on only if this cycle switched it off.
  isRendererStopped = !host.Rendering();
  host.SetRendering(false);
}

void Hedgewick::StartRendererAgain() {
  if (!isRendererStopped) host.SetRendering(true);
}

void Hedgewick::AppInFront(Event*) {
  Delay(RETURN_DELAY_S, [this] { DelayedReturn(); });
}

void Hedgewick::DelayedReturn() {
  // The return runs half a second after the event, so several foreground events can queue several
  // calls. The first one clears the flag and the rest end here.
  if (!appInBackground) return;
  sounds::SoundManager::getInstance()->muteFlashSound(false);
  if (CurrentStage) CurrentStage->UpdateStage();
  if ((CurrentStage || InGame) && IsOnlineMatch()) {
    if (onlineTimeout) onlineTimeout->Stop();
    onlineTimeout = nullptr;
    // The time is taken after the return delay, so the delay counts too: 9.6 s away plus 0.5 s
    // gives 10100 ms and ends the match, while 4 s away gives about 4500 ms and reconnects.
    // Exactly 10000 ms still reconnects. A match that has no stage yet is left to go on starting.
    if (Now() - onlineGameTime > ONLINE_GAME_MAX_TIME_MS) {
      OnlineGameTimeOut(true);
    } else if (CurrentStage && services.SocketGameData) {
      services.SocketGameData->Reconnect();
    }
  }
  // Read again because the time-out above may just have removed the stage and cleared InGame. Such
  // a return counts as outside a match, and the branch below can bring the player back to the home
  // screen.
  bool inMatch = CurrentStage != nullptr || InGame;
  if (inMatch && !isClockPaused) clock::GlobalClock::getInstance()->ResumeClock(true);
  HookFrame();
  StartRendererAgain();
  appInBackground = false;
  bool regular = IsRegularAppInBackgroundCycle;
  // A regular return outside a match rebuilds the home screen: the splash covers the screen, the
  // old one goes, and registration leads through BackEndReady to a new one. A home screen whose
  // intro is still running is left alone. With a Facebook login pending, registration is left to
  // the block below.
  if (!CurrentStage && !InGame && regular && (!HomeScreenMain || HomeScreenMain->IsHomescreenAnimationCompleted())) {
    if (entry != nullptr) entry->LoadSplashScreen();
    RemoveHomeScreen();
    auto* manager = services.ProfileManager.get();
    if (manager != nullptr && !manager->IsFacebookLoginPending()) manager->RegisterUser(false);
  }
  auto* manager = services.ProfileManager.get();
  // A login starts only outside a match, so a return during one is not the login's return (a
  // login that ended without taking the screen is still pending): it is left to the next return
  // outside a match, whose registration may then rebuild the home screen.
  if (manager != nullptr && manager->IsFacebookLoginPending() && !inMatch) {
    bool authenticated = services.Social && services.Social->IsFacebookAuthenticated();
    if (utils::MobileVersion::MobileDevice() && !authenticated) manager->RegisterUser(false);
    manager->SetFacebookLoginPending(false);
    IsRegularAppInBackgroundCycle = true;
  }
  // These resets must stay after the regular-return branch. A panel or permission request had
  // cleared the regular flag, and restoring it earlier would make this very return tear down the
  // home screen. From the next background on, the cycle is regular again.
  if (IsGameServicePanelOpen) {
    IsGameServicePanelOpen = false;
    IsRegularAppInBackgroundCycle = true;
  }
  if (IsPushNotificationRequestPending) {
    IsRegularAppInBackgroundCycle = true;
    IsPushNotificationRequestPending = false;
  }
}

void Hedgewick::OnlineGameTimeOut(bool removeStage) {
  if (services.Socket) services.Socket->Disconnect();
  if (removeStage) RemoveStage();
}

// --- rooms and launch arguments ---

void Hedgewick::OnRoomReady(Event& e, bool fromInvite) {
  const auto* room = e.Params<services::MatchMakingResult>();
  if (room == nullptr) {
    platform::core::Trace("app: a room-ready event without a room");
    return;
  }
  // Set for invitations and not cleared otherwise; LoadHomeScreen, an offline start and
  // ShowCouldNotConnect clear it.
  if (fromInvite) MultiplayerSettings::IsFriendInviteGame = true;
  MultiplayerSettings::RoomInfo = *room;
  // The listener is added before Init opens the connection, so that an early GAME_READY is heard.
  // The flag keeps a second room-ready event from adding it twice; OnGameReady removes the
  // listener and resets the flag.
  if (services.SocketGameData && !gameReadyListened) {
    gameReadyListened = true;
    services.SocketGameData->AddEventListener(
        services::ISocketGameDataManager::GAME_READY, [this](Event& ev) { OnGameReady(ev); }, 0, this);
  }
  if (services.Socket) {
    auto profile = services.Profile ? services.Profile->Profile() : nullptr;
    std::string userId;
    if (profile) userId = profile->CurrentProfileType == 1 ? profile->FacebookId : profile->GuestUserId;
    services.Socket->Init(room->IpAddress, room->Port, userId);
  }
  bool matchmakingOpen = services.MatchMakingPanel && services.MatchMakingPanel->IsOpen();
  bool guestWaiting =
      services.InviteFriends && services.InviteFriends->IsOpen() && !services.InviteFriends->IsRoomOwner();
  // The 8 s limit applies to a player in the matchmaking panel and to an invited guest. A room
  // owner in the invitation panel may wait for a friend without a limit.
  if (matchmakingOpen || guestWaiting) StartWatchdog();
}

void Hedgewick::StartWatchdog() {
  ClearWatchdog();
  timerMatchmakingGameStatus = std::make_shared<platform::core::Timer>(MATCHMAKING_WATCHDOG_MS, 1);
  timerMatchmakingGameStatus->AddEventListener(platform::core::TimerEvent::TIMER, life.Guard([this](Event&) {
    ClearWatchdog();
    ShowCouldNotConnect();
  }));
  timerMatchmakingGameStatus->Start();
}

void Hedgewick::OnRoomLinkError() {
  // A link error counts as a failed connection just while the watchdog runs. Stopping it first
  // means that the message is shown once, either from here or from the timer.
  if (!timerMatchmakingGameStatus) return;
  ClearWatchdog();
  ShowCouldNotConnect();
}

void Hedgewick::ClearWatchdog() {
  if (!timerMatchmakingGameStatus) return;
  timerMatchmakingGameStatus->Stop();
  timerMatchmakingGameStatus = nullptr;
}

void Hedgewick::ShowCouldNotConnect() {
  MultiplayerSettings::IsFriendInviteGame = false;
  if (services.Socket) services.Socket->Disconnect();
  popups::PopUpManager::RemoveAllPopUps();
  // The room must be marked while RoomInfo still holds its id, hence before the reset below.
  if (MultiplayerSettings::RoomInfo && services.MatchMaking) {
    services.MatchMaking->MarkRoomAsDeleted(MultiplayerSettings::RoomInfo->RoomId);
  }
  MultiplayerSettings::RoomInfo.reset();
  if (services.MessageBox) services.MessageBox->Show("Warning.CouldNotConnect", 2);
}

void Hedgewick::OnGameReady(Event& e) {
  ClearWatchdog();
  e.StopPropagation();
  services.SocketGameData->RemoveEventListener(services::ISocketGameDataManager::GAME_READY, this);
  gameReadyListened = false;
  // For PLAY_INVITE the connection is ready, but the match is not started from here.
  if (StartGameManager::GameType != StartGameManager::PLAY_INVITE) StartGame(true);
}

void Hedgewick::OnRoomPanelClose() {
  ClearWatchdog();
  if (services.MatchMakingPanel) services.MatchMakingPanel->RemoveEventListenersOf(this);
  // Closing the panel drops the connection unless a match has begun or the pre-game panel is up,
  // as both go on using it.
  if (!InGame && !StartGameManager::getInstance()->PreGamePanelInstance() && services.Socket) {
    services.Socket->Disconnect();
  }
}

void Hedgewick::ListenPrivateMatchManager(const std::string& roomId, std::shared_ptr<users::UserInfo> user) {
  if (services.InviteFriends) services.InviteFriends->ShowPanel(roomId, std::move(user));
}

std::string Hedgewick::ReadInvokeArgs() {
  const auto* args = Main::InvokeArguments();
  if (args == nullptr) return "";
  // Only a room link gives its id back at once. A message id is stored in InvokeMessageId, and
  // Facebook arguments are answered later through an event, so both return an empty string and
  // CheckInvokeArgs stops there.
  auto reading = LaunchArguments::Read(*args, services.FacebookLaunchIdentifier);
  switch (reading.kind) {
    case LaunchArguments::Reading::Kind::Room: return reading.roomId;
    case LaunchArguments::Reading::Kind::Message: InvokeMessageId = reading.messageId; return "";
    case LaunchArguments::Reading::Kind::Facebook:
      if (services.Social) {
        services.Social->AddEventListener(
            services::ISocialManager::FACEBOOK_GAME_INVITE,
            [this](Event& ev) {
              services.Social->RemoveEventListener(services::ISocialManager::FACEBOOK_GAME_INVITE, this);
              const auto* data = ev.Params<std::string>();
              std::string room = data ? LaunchArguments::RoomIdOfLink(*data) : "";
              // Shares the last handled id with CheckInvokeArgs, so a room that was already opened
              // by either way is not opened again.
              if (!room.empty() && room != lastInvokeDeepLinkArg) {
                lastInvokeDeepLinkArg = room;
                ListenPrivateMatchManager(room);
              }
            },
            0, this);
        services.Social->ProccessFacebookArgs(reading.facebookArgs);
      }
      return "";
    case LaunchArguments::Reading::Kind::None: return "";
  }
  return "";
}

void Hedgewick::CheckInvokeArgs() {
  std::string room = ReadInvokeArgs();
  // The launch event stays the same for the whole run: one link is acted on once.
  if (room.empty() || room == lastInvokeDeepLinkArg) return;
  // Stored before the delay, so another check within the 0.7 s finds the same id and does not open
  // the panel twice.
  lastInvokeDeepLinkArg = room;
  Delay(DEEP_LINK_DELAY_S, [this, room] { ListenPrivateMatchManager(room); });
}

// A link that opens the game while it runs: the home screen that is up acts on it now; during a
// stage the next home screen does.
void Hedgewick::OnInvoke() {
  if (HomeScreenMain && HomeScreenMain->IsHomescreenAnimationCompleted() && !CurrentStage) CheckInvokeArgs();
}

}  // namespace vodurozarorezi::hedgewick::app
