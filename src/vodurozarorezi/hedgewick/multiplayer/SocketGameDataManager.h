// The game-data manager of a two-player game, on top of the room link: it signs in and joins
// the room, exchanges the players and chooses the season, runs the readiness of an invited game,
// the load barrier of every season, the host hand-over and the refresh after a background pause,
// and turns the game single-player when the other player, the own link or its speed fails.
// Every received message passes its boundary check (SocketGameDataCheck) before anything reads
// it; a refused message is traced and dropped and changes nothing. In-stage messages go on to
// the stage's router. The state of the game lives in MultiplayerSettings.
//
// Sections: construction | link events | operations other parts call | senders | state
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/AmfValue.h"
#include "platform/core/Timer.h"
#include "vodurozarorezi/hedgewick/app/services/IOnlineServices.h"
#include "vodurozarorezi/hedgewick/attributes/PlayerAttributes.h"
#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"
#include "vodurozarorezi/hedgewick/multiplayer/IGameDataLink.h"
#include "vodurozarorezi/hedgewick/multiplayer/IGameDataStage.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameData.h"

namespace vodurozarorezi::hedgewick::multiplayer {

class SocketGameDataManager : public app::services::ISocketGameDataManager {
 public:
  static inline const std::string ALLPLAYER_READY = "allplayer_ready";
  static constexpr double LOAD_READY_REPEAT_MS = 1000;
  static constexpr double INVITE_START_GAME_MS = 1000;
  static constexpr double INVITE_LOAD_STAGE_MS = 1250;
  static constexpr double LATENCY_RESUME_MS = 500;
  static constexpr double LOAD_BARRIER_LIMIT_MS = 20000;

  // What the manager calls outside the link and the stage; each may be null.
  struct Hooks {
    // A hero description built from stored attributes with this device's own tables.
    std::function<std::shared_ptr<info::PlayerInfo>(const std::shared_ptr<attributes::PlayerAttributes>&)>
        HeroFromAttributes;
    std::function<void(const std::shared_ptr<users::UserInfo>&)> AddRecentPlayer;
    std::function<void()> ShowCouldNotConnect;
    std::function<void(bool online)> StartGame;
    std::function<void()> LoadStage;
    // The invite pre-game panel (game type 3); `closed` runs when it closes.
    std::function<void(std::function<void()> closed)> OpenInvitePreGamePanel;
    std::function<bool()> PreGamePanelOpen;
    std::function<void()> ClosePreGamePanel;
    std::function<void(bool ownReady)> PreGameWaiting;
    std::function<void()> ForceCloseInvitePanel;
    std::function<void(const std::string& text)> ShowDisconnectTicker;
    std::function<void(const std::string& text, std::function<void()> closed)> ShowWarning;
    std::function<std::string(const std::string& key)> Text;
    std::function<void(const std::string& page)> PageView;
    // The device is on a mobile network that is not Wi-Fi.
    std::function<bool()> OffWifi;
  };

  // --- construction ---
  SocketGameDataManager(IGameDataLink& link, Hooks hooks);
  ~SocketGameDataManager() override;
  // The stage whose messages this manager applies (null: none).
  void SetStage(IGameDataStage* value) { stage = value; }
  IGameDataStage* Stage() const { return stage; }

  // --- operations other parts call ---
  void ChangeHost(const std::string& userId) override;
  void Reconnect() override;
  // The load barrier of a season whose map is loaded: the host marks itself ready, the guest
  // sends its readiness; `passed` runs on "allplayer_ready", `timedOut` when nobody answered
  // within 20 s (the repetition stops and the room is left). A new wait replaces the last.
  void AwaitAllPlayers(std::function<void()> passed, std::function<void()> timedOut);
  bool AwaitingPlayers() const { return barrierTimer != nullptr; }
  // The guest's side of the load barrier: type 2 now and every second until type 3.
  void SendPlayerLoadReady();
  void StopSendPlayerLoadReady();
  // The host's side: marks its own entry ready and passes the barrier when everybody is.
  void SetHostReady();
  void SendPlayerInviteReady();
  void CheckIfAllInvitePlayerReady();
  void ResetLatencyCheck() { link.ResetLatencyCheck(); }
  // Shows the warning of the language key; `closed` runs when the player closed it.
  void Warn(const std::string& key, std::function<void()> closed);

  // --- senders (the stage's and the panels') ---
  // Hands the message out at once or to the batch, as its type says.
  void Send(std::int32_t type, std::vector<platform::codec::AmfValue> payload = {});
  void SendScore();
  void SendRetry();
  void SpawnerFinish() { Send(5); }
  void SendSpawnwer();
  void SendPing(double tileX, double tileY, std::int32_t pingType);

  // --- state (tests) ---
  bool HostWaiting() const { return hostWaiting; }
  bool JoinSent() const { return joinSent; }
  bool LoadReadyRepeating() const { return loadReadyTimer != nullptr; }
  std::size_t Refused() const { return refused; }

  // --- link events ---
  // Received game data: one message, an array of them, or nothing.
  void Receive(const platform::codec::AmfValue& value);

 private:
  void OnRoomCreated();
  void OnRoomJoined();
  void Handle(const socketgamedata::SocketGameData& message);
  void OnPlayerJoin(const socketgamedata::SocketGameData& message);
  void OnPlayerInfo(const socketgamedata::SocketGameData& message);
  void PlayersComplete();
  void OnLoadReady(const socketgamedata::SocketGameData& message);
  void OnAllPlayerLoadReady(const socketgamedata::SocketGameData& message);
  void CheckAllLoadReady();
  void OnInviteReady(const socketgamedata::SocketGameData& message, bool fromHost);
  void OnPlayerDisconnected(const std::string& userId);
  void OnDisconnected();
  void OnLatencyLimit();
  // The leaver (empty for the own link's close) leaves; the game goes on single-player here.
  void PeerLoss(const std::string& leaver, bool ownLink);
  void ShowLinkIssue();
  std::shared_ptr<info::PlayerInfo> Own() const;
  std::string OwnId() const;
  std::shared_ptr<info::PlayerInfo> Rebuilt(const info::PlayerInfo& received) const;
  std::string Text(const std::string& key) const;
  void After(std::shared_ptr<platform::core::Timer>& slot, double ms, std::function<void()> call);
  void Cancel(std::shared_ptr<platform::core::Timer>& slot);

  IGameDataLink& link;
  Hooks hooks;
  IGameDataStage* stage = nullptr;
  // The join exchange: this device opened the room and waits for the guest's type 0; this
  // device joined and sent its type 0.
  bool hostWaiting = false;
  bool joinSent = false;
  bool inviteListening = false;
  std::size_t refused = 0;
  std::shared_ptr<platform::core::Timer> loadReadyTimer;
  std::shared_ptr<platform::core::Timer> inviteStartTimer;
  std::shared_ptr<platform::core::Timer> inviteLoadTimer;
  std::shared_ptr<platform::core::Timer> resumeTimer;
  std::shared_ptr<platform::core::Timer> barrierTimer;
  std::function<void()> barrierPassed;
  void BarrierPassed();
};

}  // namespace vodurozarorezi::hedgewick::multiplayer
