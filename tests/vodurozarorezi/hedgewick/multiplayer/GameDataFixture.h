// Two devices in one process: each with its own game-data manager, stage double and copy of
// the multiplayer settings (swapped in whenever the in-memory room reaches that device), joined
// by an in-memory room link, on a manual clock.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "doubles/MemoryRoom.h"
#include "platform/core/ManualClock.h"
#include "platform/core/TimerScheduler.h"
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/hedgewick/multiplayer/SocketGameDataManager.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataSpawnerInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataType.h"

namespace multiplayer_test {

namespace mp = vodurozarorezi::hedgewick::multiplayer;
namespace sgd = vodurozarorezi::hedgewick::socketgamedata;
using Type = sgd::SocketGameDataType;
using platform::codec::AmfValue;
using vodurozarorezi::hedgewick::info::PlayerInfo;

// Stands in for the stage on one device. Its answers come from plain fields that a test sets
// beforehand, and its commands only change those fields or raise counters, so a test can read
// afterwards what the manager asked for.
class StageDouble : public mp::IGameDataStage {
 public:
  // The accepted ids have gaps: 12 and 4242 are unknown, while 1000, used by the tests for
  // minions, and 1100, used for a pick-up, are known.
  bool KnowsAssetType(std::int32_t t) const override {
    return (t >= 0 && t <= 11) || (t >= 500 && t <= 508) || (t >= 701 && t <= 704) || (t >= 1000 && t <= 1016) ||
           t == 1100 || t == 1101;
  }
  // These limits decide which test values count as out of range. With 30 levels, 3 spots and 4
  // locations, level 31, spot 3 and choice 4 are the first values beyond the end, as spots and
  // choices count from 0.
  std::int32_t MaxLevel() const override { return 30; }
  std::int32_t SpawnSpotCount() const override { return 3; }
  std::int32_t SpawnWaveCount() const override { return 2; }
  std::int32_t SpawnLocationCount() const override { return 4; }
  std::int32_t StartPositionCount() const override { return 2; }
  std::optional<std::int32_t> ObjectType(const std::string& id) const override {
    auto it = objects.find(id);
    if (it == objects.end()) return std::nullopt;
    return it->second;
  }
  bool HasAttack(const std::string& id, std::int32_t attack) const override {
    auto it = attacks.find(id);
    return it != attacks.end() && it->second.count(attack) > 0;
  }
  bool GameStarted() const override { return started; }
  bool IsEndStage() const override { return ended; }
  bool MainPlayerDown() const override { return mainDown; }
  // The id is noted even when no such object exists; the result tells whether one was really
  // erased.
  bool RemoveLeaver(const std::string& id) override {
    leavers.push_back(id);
    return objects.erase(id) > 0;
  }
  // From here on IsEndStage answers true, and the counter would show a second call that the flag
  // alone would hide.
  void EndStage() override {
    ended = true;
    ++endStages;
  }
  void PauseStage() override { ++pauses; }
  void ResumeStage() override { ++resumes; }
  void ShowDisconnect(bool value) override { disconnectMark = value; }
  std::vector<std::int32_t> SpawnSpotChoices() const override { return choices; }
  void SetSpawnSpotChoices(const std::vector<std::int32_t>& value) override { choices = value; }
  void RefreshRequested() override { ++refreshRequests; }
  // Builds bare records in id order, since the objects sit in a sorted map. Type 0 stays 0 and
  // every other type is sent as 1000, so an object "m1" of type 1 goes out with asset type 1000.
  std::vector<AmfValue> AllObjectRecords() override {
    std::vector<AmfValue> out;
    for (const auto& [id, type] : objects) {
      auto r = std::make_shared<sgd::SocketGameDataInfo>();
      r->Id = id;
      r->AssetTypeId = type == 0 ? 0 : 1000;
      out.emplace_back(r);
    }
    return out;
  }
  AmfValue SpawnerState() override { return AmfValue(std::make_shared<sgd::SocketGameDataSpawnerInfo>()); }
  // Keeps the type id alone, so tests can count which messages got through but not look at their
  // contents here.
  void Apply(const sgd::SocketGameData& message) override { applied.push_back(message.DataTypeId); }

  std::map<std::string, std::int32_t> objects;
  std::map<std::string, std::set<std::int32_t>> attacks;
  bool started = true, ended = false, mainDown = false, disconnectMark = false;
  std::vector<std::string> leavers;
  std::vector<std::int32_t> choices{0, 1, 2}, applied;
  int endStages = 0, pauses = 0, resumes = 0, refreshRequests = 0;
};

// One device's copy of the static multiplayer settings. Save takes the statics into the copy and
// Load puts them back; a static that is missing from either would leak from one device to the
// other. The player list is copied as shared pointers, so the records themselves are not
// duplicated.
struct Settings {
  bool invite = false, isHost = false, online = false;
  std::optional<vodurozarorezi::hedgewick::app::services::MatchMakingResult> room;
  std::vector<std::shared_ptr<PlayerInfo>> players;

  void Save() {
    invite = mp::MultiplayerSettings::IsFriendInviteGame;
    isHost = mp::MultiplayerSettings::IsHost;
    online = mp::MultiplayerSettings::OnlineGame;
    room = mp::MultiplayerSettings::RoomInfo;
    players = mp::MultiplayerSettings::AllPlayersInfo;
  }
  void Load() const {
    mp::MultiplayerSettings::IsFriendInviteGame = invite;
    mp::MultiplayerSettings::IsHost = isHost;
    mp::MultiplayerSettings::OnlineGame = online;
    mp::MultiplayerSettings::RoomInfo = room;
    mp::MultiplayerSettings::AllPlayersInfo = players;
  }
};

inline std::shared_ptr<PlayerInfo> Player(const std::string& id, std::int32_t skin, std::int32_t selected,
                                          std::int32_t furthest) {
  auto p = std::make_shared<PlayerInfo>();
  p->InfoUser = std::make_shared<vodurozarorezi::users::UserInfo>();
  p->InfoUser->Id = id;
  p->InfoUser->Name = "name of " + id;
  p->Attributes = std::make_shared<vodurozarorezi::hedgewick::attributes::PlayerAttributes>();
  p->AssetTypeId = skin;
  p->PlayerSelectedSeason = selected;
  p->PlayerMaxSeason = furthest;
  return p;
}

// Bundles one side of the room with counters for what its manager reports. The hooks capture this,
// so a Device must stay at its address; the fixture keeps it in a unique_ptr.
struct Device {
  explicit Device(doubles::MemoryRoomLink& link) : link(link), manager(link, Hooks()) {}
  mp::SocketGameDataManager::Hooks Hooks() {
    mp::SocketGameDataManager::Hooks hooks;
    hooks.ShowCouldNotConnect = [this] { ++couldNotConnect; };
    hooks.ShowDisconnectTicker = [this](const std::string& t) { tickers.push_back(t); };
    // The closing callback is kept and not run, so a test decides when the player closes the
    // warning.
    hooks.ShowWarning = [this](const std::string& t, std::function<void()> closed) {
      warnings.push_back(t);
      warningClosed = std::move(closed);
    };
    hooks.PreGamePanelOpen = [this] { return preGameOpen; };
    hooks.ClosePreGamePanel = [this] {
      preGameOpen = false;
      ++preGameClosed;
    };
    hooks.PreGameWaiting = [this](bool ownReady) { waiting.push_back(ownReady); };
    // Notes the online flag at the moment of loading, because a later look at the statics could
    // not tell whether it was set before or after.
    hooks.LoadStage = [this] {
      ++stagesLoaded;
      onlineAtLoad = mp::MultiplayerSettings::OnlineGame;
    };
    return hooks;
  }
  doubles::MemoryRoomLink& link;
  StageDouble stage;
  Settings settings;
  int gameReady = 0, allReady = 0, couldNotConnect = 0, preGameClosed = 0;
  bool preGameOpen = false, onlineAtLoad = false;
  int stagesLoaded = 0;
  std::vector<bool> waiting;
  std::vector<std::string> tickers, warnings;
  std::function<void()> warningClosed;
  // Declared last so that it is built after the fields its hooks write to and destroyed before
  // them.
  mp::SocketGameDataManager manager;
};

class GameDataFixture : public ::testing::Test {
 protected:
  // The manual clock is installed before the managers are made. The room's callback picks the
  // device by comparing link addresses, and it reads host and guest only when called, so it may be
  // set before they exist.
  void SetUp() override {
    clock = std::make_shared<platform::core::ManualClock>();
    platform::core::Clock::Install(clock);
    room.Enter = [this](doubles::MemoryRoomLink& link) { Enter(&link == &room.Host() ? *host : *guest); };
    host = Make(room.Host());
    guest = Make(room.Guest());
  }
  // Both managers go first, while the clock and the room they refer to are still there; only then
  // are the statics reset and the clock taken out.
  void TearDown() override {
    host.reset();
    guest.reset();
    mp::MultiplayerSettings::Reset();
    platform::core::Clock::Install(nullptr);
  }

  std::unique_ptr<Device> Make(doubles::MemoryRoomLink& link) {
    auto d = std::make_unique<Device>(link);
    Device* raw = d.get();
    d->manager.AddEventListener(mp::SocketGameDataManager::GAME_READY,
                                [raw](platform::core::Event&) { ++raw->gameReady; });
    d->manager.AddEventListener(mp::SocketGameDataManager::ALLPLAYER_READY,
                                [raw](platform::core::Event&) { ++raw->allReady; });
    return d;
  }

  // Makes the device the one whose state the statics hold.
  void Enter(Device& d) {
    if (active == &d) return;
    // On the very first entry there is no device to save, so whatever the statics held is replaced
    // by the new device's defaults.
    if (active) active->settings.Save();
    d.settings.Load();
    active = &d;
  }
  // Runs f with this device's settings in the statics and returns its result. The device stays
  // entered afterwards, so code that reads the statics for the other one needs its own On.
  template <class F>
  auto On(Device& d, F&& f) {
    Enter(d);
    return f();
  }

  // Both players listed on their own device, linked and through the join exchange.
  void Join(std::int32_t hostSkin = 0, std::int32_t guestSkin = 0, std::int32_t hostSeason = 2,
            std::int32_t guestSeason = 3, std::int32_t hostMax = 5, std::int32_t guestMax = 9) {
    // Each device lists only its own player here; the other one has to arrive through the messages
    // that Pump delivers. Both links connect before the pump, the host's first.
    for (auto* d : {host.get(), guest.get()}) {
      const bool isHost = d == host.get();
      On(*d, [&] {
        mp::MultiplayerSettings::RoomInfo = vodurozarorezi::hedgewick::app::services::MatchMakingResult{};
        mp::MultiplayerSettings::AddPlayer(isHost ? Player("h", hostSkin, hostSeason, hostMax)
                                                  : Player("g", guestSkin, guestSeason, guestMax));
        return 0;
      });
    }
    host->link.Connect();
    guest->link.Connect();
    room.Pump();
  }
  // Both stages exist and the game is online.
  void Play() {
    // The join comes first, so it runs without a stage, as it would before a game is loaded.
    // Afterwards both stages know both heroes as type 0.
    Join();
    for (auto* d : {host.get(), guest.get()}) {
      On(*d, [&] {
        mp::MultiplayerSettings::OnlineGame = true;
        d->manager.SetStage(&d->stage);
        return 0;
      });
      d->stage.objects = {{"h", 0}, {"g", 0}};
    }
  }
  // Moves in steps of 50 ms so that repeating timers fire at their own times and not all at the
  // end. The time is rounded up to a whole step: 130 would advance 150. Both devices share the one
  // scheduler.
  void Advance(double ms) {
    for (double t = 0; t < ms; t += 50) {
      clock->Advance(50);
      platform::core::TimerScheduler::Main().Advance(clock->NowMs());
    }
  }
  // A message as the other device would have sent it, straight into this device's link.
  void Inject(Device& to, std::int32_t type, std::vector<AmfValue> payload) {
    auto m = std::make_shared<sgd::SocketGameData>();
    m->DataTypeId = type;
    m->GameDataInfo = std::move(payload);
    to.link.Deliver(platform::codec::EncodeAmf3(AmfValue(m)));
  }

  std::shared_ptr<platform::core::ManualClock> clock;
  // The room's ids match the user ids that Join gives the two players.
  doubles::MemoryRoom room{"h", "g"};
  std::unique_ptr<Device> host, guest;
  Device* active = nullptr;
};

}  // namespace multiplayer_test
