// Feeds arbitrary received frames, decoded as the room link decodes them, through the game-data
// manager's boundary, on a guest and on a host in a running two-player game. Every message that
// the boundary check refuses must leave the players, the roles and the stage untouched.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "platform/codec/Amf3.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/aliases/ClassAliasTable.h"
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/hedgewick/multiplayer/SocketGameDataCheck.h"
#include "vodurozarorezi/hedgewick/multiplayer/SocketGameDataManager.h"

namespace {

namespace mp = vodurozarorezi::hedgewick::multiplayer;
namespace sgd = vodurozarorezi::hedgewick::socketgamedata;
using platform::codec::AmfValue;

// Each input is decoded once and the resulting value is run twice, first as a guest and then as a
// host. Link and Stage stand in for the network and the game: they answer queries with fixed
// values and count the calls that send or alter something. For each message Run takes the verdict
// of SocketGameDataCheck, notes the counters and the player list, then hands the same element to
// the manager and compares. The multiplayer settings are static, so Run resets and refills them
// before it builds a manager.
class Link : public mp::IGameDataLink {
 public:
  void SignIn() override {}
  void JoinRoom(const std::string&) override {}
  void SendNow(const AmfValue&) override { ++sent; }
  void Batch(AmfValue) override { ++sent; }
  void Disconnect() override {}
  void StartKeepAlive() override {}
  void ResetLatencyCheck() override {}
  // Immediate and batched sends share this count; the other link calls do nothing and take no part
  // in the comparison.
  int sent = 0;
};

class Stage : public mp::IGameDataStage {
 public:
  // Both ranges include their ends: 11 and 1016 are known, 12 and 999 are not.
  bool KnowsAssetType(std::int32_t t) const override { return (t >= 0 && t <= 11) || (t >= 1000 && t <= 1016); }
  std::int32_t MaxLevel() const override { return 36; }
  std::int32_t SpawnSpotCount() const override { return 3; }
  std::int32_t SpawnWaveCount() const override { return 2; }
  std::int32_t SpawnLocationCount() const override { return 4; }
  std::int32_t StartPositionCount() const override { return 2; }
  std::optional<std::int32_t> ObjectType(const std::string& id) const override {
    // These are the ids Run gives the two players, so a message naming either one finds an object
    // of type 0.
    if (id == "h" || id == "g") return 0;
    if (id == "m1") return 1;
    return std::nullopt;
  }
  bool HasAttack(const std::string&, std::int32_t attack) const override { return attack == 0; }
  bool GameStarted() const override { return true; }
  bool IsEndStage() const override { return false; }
  bool MainPlayerDown() const override { return false; }
  // The comma counts the removal as a change and then returns true.
  bool RemoveLeaver(const std::string&) override { return ++changes, true; }
  void EndStage() override { ++changes; }
  void PauseStage() override {}
  void ResumeStage() override {}
  void ShowDisconnect(bool) override {}
  std::vector<std::int32_t> SpawnSpotChoices() const override { return {0}; }
  void SetSpawnSpotChoices(const std::vector<std::int32_t>&) override { ++changes; }
  void RefreshRequested() override {}
  std::vector<AmfValue> AllObjectRecords() override { return {}; }
  AmfValue SpawnerState() override { return AmfValue(); }
  void Apply(const sgd::SocketGameData&) override { ++changes; }
  int changes = 0;
};

std::shared_ptr<vodurozarorezi::hedgewick::info::PlayerInfo> Player(const std::string& id) {
  auto p = std::make_shared<vodurozarorezi::hedgewick::info::PlayerInfo>();
  p->InfoUser = std::make_shared<vodurozarorezi::users::UserInfo>();
  p->InfoUser->Id = id;
  return p;
}

void Run(const AmfValue& value, bool host) {
  mp::MultiplayerSettings::Reset();
  mp::MultiplayerSettings::OnlineGame = true;
  mp::MultiplayerSettings::IsHost = host;
  // The player's own entry comes first: a host gets h then g, a guest g then h, matching ownId
  // below.
  mp::MultiplayerSettings::AllPlayersInfo = {Player(host ? "h" : "g"), Player(host ? "g" : "h")};
  Link link;
  Stage stage;
  // Declared after link and stage, so it is destroyed before the objects it was given.
  mp::SocketGameDataManager manager(link, {});
  manager.SetStage(&stage);
  // Messages the check refuses, one by one, must change nothing.
  std::vector<AmfValue> messages;
  if (value.As<sgd::SocketGameData>()) messages.push_back(value);
  // An array replaces the list with its dense part; a value that is neither a record of this type
  // nor an array leaves it empty, and nothing is received.
  if (auto array = value.Array()) messages = array->dense;
  for (const auto& element : messages) {
    auto message = element.As<sgd::SocketGameData>();
    if (!message) continue;
    mp::SocketGameDataCheck::Context context;
    context.ownId = host ? "h" : "g";
    context.isHost = host;
    context.players = &mp::MultiplayerSettings::AllPlayersInfo;
    context.stage = &stage;
    // Judged before Receive and against the current state, which messages accepted earlier in the
    // same array may already have changed.
    const bool refused = mp::SocketGameDataCheck::Refusal(*message, context).has_value();
    // A copy, because Receive may alter the static list itself.
    const auto players = mp::MultiplayerSettings::AllPlayersInfo;
    const int changes = stage.changes, sent = link.sent;
    manager.Receive(element);
    // An accepted message may change anything here; only a refused one has to leave all four as
    // they were.
    if (refused && (mp::MultiplayerSettings::AllPlayersInfo != players || stage.changes != changes ||
                    link.sent != sent || mp::MultiplayerSettings::IsHost != host))
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Runs once per process; the classes are registered before the restricted registry is taken from
  // the table.
  static const auto registry = [] {
    platform::core::SetTraceSink([](std::string_view) {});
    vodurozarorezi::hedgewick::aliases::ClassAliasTable::RegisterAllClasses();
    return vodurozarorezi::hedgewick::aliases::ClassAliasTable::SocketGameDataRegistry();
  }();
  auto value = platform::codec::DecodeAmf3(std::span<const std::uint8_t>(data, size), registry,
                                           platform::codec::AmfLimits{.maxAllocation = std::size_t{16} << 20});
  if (!value) return 0;
  Run(value.Value(), false);
  Run(value.Value(), true);
  return 0;
}
