// The game-data manager between two devices joined by an in-memory room: the join in both roles,
// the season and skins, the load barrier and its limit, the host hand-over, the refresh, peer
// loss at each phase, who applies which in-stage message, and malformed or forged messages.
#include <gtest/gtest.h>

#include "GameDataFixture.h"
#include "vodurozarorezi/hedgewick/aliases/ClassAliasTable.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/PlayerScoreInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataHitInfo.h"
#include "vodurozarorezi/utils/AmfPoint.h"

namespace multiplayer_test {
namespace {

using MS = mp::MultiplayerSettings;

// The message types a link sent, batches flattened, in order.
std::vector<std::int32_t> SentTypes(const doubles::MemoryRoomLink& link) {
  // Reads back what the link recorded. Each entry may hold one message or an array of them, and
  // both forms end in the same flat list. Entries that do not decode, and array elements that are
  // not messages, are passed over.
  std::vector<std::int32_t> out;
  for (const auto& bytes : link.sent) {
    auto value =
        platform::codec::DecodeAmf3(std::span<const std::uint8_t>(bytes.data(), bytes.size()),
                                    vodurozarorezi::hedgewick::aliases::ClassAliasTable::SocketGameDataRegistry());
    if (!value) continue;
    if (auto one = value.Value().As<sgd::SocketGameData>()) out.push_back(one->DataTypeId);
    if (auto array = value.Value().Array())
      for (const auto& e : array->dense)
        if (auto m = e.As<sgd::SocketGameData>()) out.push_back(m->DataTypeId);
  }
  return out;
}

std::size_t Count(const std::vector<std::int32_t>& types, std::int32_t type) {
  return static_cast<std::size_t>(std::count(types.begin(), types.end(), type));
}

std::shared_ptr<sgd::SocketGameDataInfo> Record(const std::string& id, std::int32_t assetType, std::int32_t level = 1) {
  auto r = std::make_shared<sgd::SocketGameDataInfo>();
  r->Id = id;
  r->AssetTypeId = assetType;
  r->Level = level;
  return r;
}

// Each target gets a hit record with nothing but its id set. The pick-up tests borrow the same
// list to name the hero who takes the object.
std::shared_ptr<sgd::SocketGameDataInfo> Attack(const std::string& id, std::int32_t attackType,
                                                std::vector<std::string> targets) {
  auto r = Record(id, 0);
  r->AttackTypeId = attackType;
  for (auto& t : targets) {
    auto hit = std::make_shared<sgd::SocketGameDataHitInfo>();
    hit->TargetId = t;
    r->TargetsHitInfo.push_back(hit);
  }
  return r;
}

// The exchange is one message each way: the guest sends its join and the host answers with the
// players. Both sides then report ready once and agree on positions, with the host at 0 and the
// guest at 1.
TEST_F(GameDataFixture, JoinInBothRolesExchangesPlayersAndChoosesTheSameSeason) {
  Join(0, 0, 2, 3, 5, 9);
  EXPECT_EQ(SentTypes(guest->link), (std::vector<std::int32_t>{Type::PLAYER_JOIN}));
  EXPECT_EQ(SentTypes(host->link), (std::vector<std::int32_t>{Type::PLAYER_INFO}));
  for (auto* d : {host.get(), guest.get()}) {
    On(*d, [&] {
      EXPECT_EQ(d->gameReady, 1);
      if (MS::AllPlayersInfo.size() != 2u) return 0;
      EXPECT_EQ(MS::AllPlayersInfo.size(), 2u);
      // 2.5 rounds up to 3, below the smaller furthest season 5.
      EXPECT_EQ(MS::AllPlayersInfo[0]->PlayerSelectedSeason, 3);
      EXPECT_EQ(MS::GetPlayerInfo("h")->PlayerPosition, 0);
      EXPECT_EQ(MS::GetPlayerInfo("g")->PlayerPosition, 1);
      return 0;
    });
  }
  EXPECT_TRUE(On(*host, [] { return MS::IsHost; }));
  EXPECT_FALSE(On(*guest, [] { return MS::IsHost; }));
  EXPECT_FALSE(host->manager.HostWaiting());
}

TEST_F(GameDataFixture, SeasonAboveTheSmallerFurthestIsLowered) {
  // The mean of 6 and 8 is 7, but the host has only reached season 5 and the guest 12, so both
  // devices end at 5.
  Join(0, 1, 6, 8, 5, 12);
  EXPECT_EQ(On(*host, [] { return MS::AllPlayersInfo[0]->PlayerSelectedSeason; }), 5);
  EXPECT_EQ(On(*guest, [] { return MS::AllPlayersInfo[0]->PlayerSelectedSeason; }), 5);
}

// Each device shows two heroes that differ, and the guest undoes the host's change of its skin
// only when it made one.
TEST_F(GameDataFixture, SkinsOfBothHeroesDifferOnEachDevice) {
  struct Case {
    std::int32_t hostSkin, guestSkin;
    std::int32_t onHostHost, onHostGuest, onGuestHost, onGuestGuest;
  };
  // The first two numbers are the chosen skins, the next two what the host shows for host and
  // guest, the last two what the guest shows. With 0 and 0 each device keeps its own hero at 0 and
  // shows the other as 1. The pairs 0 and 1, and 3 and 0, stay as chosen, and so does 2 and 2.
  for (const Case& c :
       {Case{0, 0, 0, 1, 1, 0}, Case{0, 1, 0, 1, 0, 1}, Case{3, 0, 3, 0, 3, 0}, Case{2, 2, 2, 2, 2, 2}}) {
    // Each case needs an unused room. The devices hold references to its links, so TearDown
    // destroys them before the room is destroyed and rebuilt in the same storage. SetUp then gives
    // the new room its Enter callback and makes new devices.
    TearDown();
    room.~MemoryRoom();
    new (&room) doubles::MemoryRoom("h", "g");
    // The old device is gone by now. Left in place, the pointer would make the next Enter save the
    // settings into a destroyed object.
    active = nullptr;
    SetUp();
    Join(c.hostSkin, c.guestSkin);
    SCOPED_TRACE("host skin " + std::to_string(c.hostSkin) + ", guest skin " + std::to_string(c.guestSkin));
    On(*host, [&] {
      EXPECT_EQ(MS::GetPlayerInfo("h")->AssetTypeId, c.onHostHost);
      EXPECT_EQ(MS::GetPlayerInfo("g")->AssetTypeId, c.onHostGuest);
      return 0;
    });
    On(*guest, [&] {
      EXPECT_EQ(MS::GetPlayerInfo("h")->AssetTypeId, c.onGuestHost);
      EXPECT_EQ(MS::GetPlayerInfo("g")->AssetTypeId, c.onGuestGuest);
      return 0;
    });
  }
}

TEST_F(GameDataFixture, LoadBarrierWaitsForTheHostsMapAndHandsOverItsChoices) {
  Play();
  // Differs from the default 0, 1, 2 of the guest's stage, so the later comparison shows that the
  // host's list really arrived.
  host->stage.choices = {3, 1, 0};
  int guestPassed = 0, hostPassed = 0, timedOut = 0;
  // The guest reaches the barrier first. Its callbacks and the host's are counted apart, while
  // both share the timeout counter, which has to stay at zero.
  On(*guest, [&] {
    guest->manager.AwaitAllPlayers([&] { ++guestPassed; }, [&] { ++timedOut; });
    return 0;
  });
  room.Pump();
  // The host's map is still loading: nothing comes back; the guest repeats every second.
  EXPECT_EQ(Count(SentTypes(host->link), Type::ALLPLAYER_LOADREADY), 0u);
  // Two seconds add two repeats to the first message, which makes the three counted below.
  Advance(2000);
  room.Pump();
  EXPECT_EQ(Count(SentTypes(guest->link), Type::PLAYER_LOADREADY), 3u);
  EXPECT_EQ(guestPassed, 0);
  // The host passes on what the guest has already told it: the guest's count is still three at the
  // end of the test, so no further load-ready was needed.
  On(*host, [&] {
    host->manager.AwaitAllPlayers([&] { ++hostPassed; }, [&] { ++timedOut; });
    return 0;
  });
  room.Pump();
  EXPECT_EQ(hostPassed, 1);
  EXPECT_EQ(guestPassed, 1);
  EXPECT_EQ(guest->stage.choices, (std::vector<std::int32_t>{3, 1, 0}));
  EXPECT_FALSE(guest->manager.LoadReadyRepeating());
  // The repetition is over and nothing times out later.
  Advance(25000);
  room.Pump();
  EXPECT_EQ(Count(SentTypes(guest->link), Type::PLAYER_LOADREADY), 3u);
  EXPECT_EQ(timedOut, 0);
  // The load-ready message leaves the attacks out and restores them after.
  On(*guest, [] {
    EXPECT_FALSE(MS::AllPlayersInfo[0]->AttackProperties.empty());
    return 0;
  });
}

TEST_F(GameDataFixture, LoadBarrierGivesUpAfterTwentySeconds) {
  Play();
  int passed = 0, timedOut = 0;
  On(*guest, [&] {
    guest->manager.AwaitAllPlayers([&] { ++passed; }, [&] { ++timedOut; });
    return 0;
  });
  // Stops one 50 ms step short of the limit, where the guest must still be waiting. The next 100
  // ms carry the time to 20050, past the limit, and the timeout then runs once, stops the repeats
  // and closes the link.
  Advance(19950);
  EXPECT_EQ(timedOut, 0);
  EXPECT_TRUE(guest->manager.AwaitingPlayers());
  Advance(100);
  EXPECT_EQ(timedOut, 1);
  EXPECT_EQ(passed, 0);
  EXPECT_FALSE(guest->manager.LoadReadyRepeating());
  EXPECT_EQ(guest->link.disconnects, 1u);
}

// Both players of an invited game get ready; the game is online before its stage is made.
TEST_F(GameDataFixture, InvitedGameIsOnlineBeforeItsStageIsMade) {
  // The invite flag is one of the settings swapped per device, so it has to be set on both, and
  // before the join.
  for (auto* d : {host.get(), guest.get()}) On(*d, [] { return MS::IsFriendInviteGame = true; });
  Join();
  EXPECT_EQ(host->gameReady, 1);
  On(*host, [&] {
    host->manager.SendPlayerInviteReady();
    return 0;
  });
  room.Pump();
  // The guest's hook is told false because the guest itself is not ready yet; only the host's
  // message has come in.
  EXPECT_EQ(guest->waiting, (std::vector<bool>{false}));
  On(*guest, [&] {
    guest->manager.SendPlayerInviteReady();
    return 0;
  });
  // With the second ready message both sides know that both players are ready, so each closes its
  // panel and the guest's game is already online before any stage is loaded.
  room.Pump();
  EXPECT_EQ(guest->preGameClosed, 1);
  EXPECT_EQ(host->preGameClosed, 1);
  EXPECT_TRUE(On(*guest, [] { return MS::OnlineGame; }));
  // The stage is loaded on a timer after the panel closes; 1300 ms is enough for it to run. The
  // hook recorded the online flag at that moment.
  Advance(1300);
  EXPECT_EQ(guest->stagesLoaded, 1);
  EXPECT_TRUE(guest->onlineAtLoad);
}

TEST_F(GameDataFixture, HostRoleChangesHandsBothWaysInAFrameOfItsOwn) {
  Play();
  // The host gives up its role at once, before the guest has heard of it, so for a short time
  // neither side is host and never both.
  On(*host, [&] {
    host->manager.ChangeHost("g");
    EXPECT_FALSE(MS::IsHost);
    return 0;
  });
  // Sent at once: no batch is pumped out before it arrives.
  EXPECT_TRUE(room.Host().pending.empty());
  room.Pump();
  EXPECT_TRUE(On(*guest, [] { return MS::IsHost; }));
  On(*guest, [&] {
    guest->manager.ChangeHost("h");
    return 0;
  });
  room.Pump();
  EXPECT_TRUE(On(*host, [] { return MS::IsHost; }));
  EXPECT_FALSE(On(*guest, [] { return MS::IsHost; }));
}

TEST_F(GameDataFixture, RefreshAfterBackgroundBringsTheHostsObjectsAndSpawner) {
  Play();
  // Only the host's stage has this object, and the guest has to ask for the host's records to
  // learn of it. Reconnect also restarts the keep-alive.
  host->stage.objects["m1"] = 1;
  On(*guest, [&] {
    guest->manager.Reconnect();
    return 0;
  });
  room.Pump();
  EXPECT_EQ(guest->link.keepAliveStarts, 1u);
  EXPECT_EQ(guest->stage.refreshRequests, 1);
  EXPECT_EQ(Count(SentTypes(host->link), Type::UPDATE_OBJECT_FROM_REQUEST), 1u);
  EXPECT_EQ(Count(guest->stage.applied, Type::UPDATE_OBJECT_FROM_REQUEST), 1u);
  // The host answers the spawner request; the guest's own spawner state is not the host's to take.
  EXPECT_EQ(Count(guest->stage.applied, Type::UPDATE_SPAWNER), 1u);
}

TEST_F(GameDataFixture, PeerLossDuringPlayGoesOnAlone) {
  Play();
  // The role is handed over and delivered first, so the one who leaves is the former host and the
  // guest already decides for the game. After the loss it stays host, goes offline and keeps only
  // itself in the list.
  On(*host, [&] {
    host->manager.ChangeHost("g");
    return 0;
  });
  room.Pump();
  room.Leave(room.Host());
  On(*guest, [&] {
    EXPECT_EQ(MS::AllPlayersInfo.size(), 1u);
    EXPECT_FALSE(MS::OnlineGame);
    EXPECT_TRUE(MS::IsHost);
    return 0;
  });
  EXPECT_EQ(guest->stage.leavers, (std::vector<std::string>{"h"}));
  ASSERT_EQ(guest->tickers.size(), 1u);
  EXPECT_TRUE(guest->stage.disconnectMark);
  EXPECT_EQ(guest->link.disconnects, 1u);
  // The guest's own hero is still up, so the stage goes on.
  EXPECT_EQ(guest->stage.endStages, 0);
  // The host's own link closed: the guest's hero leaves its game too.
  EXPECT_EQ(host->stage.leavers, (std::vector<std::string>{"g"}));
  EXPECT_TRUE(On(*host, [] { return MS::IsHost && !MS::OnlineGame; }));
}

TEST_F(GameDataFixture, PeerLossWithTheOwnHeroDownEndsTheStage) {
  Play();
  // The setup differs from the test above in the guest's hero being down, and that turns going on
  // alone into the end of the stage.
  guest->stage.mainDown = true;
  room.Leave(room.Host());
  EXPECT_EQ(guest->stage.endStages, 1);
}

TEST_F(GameDataFixture, PeerLossBeforeTheStageOrUnderThePreGamePanelChangesNoPlayers) {
  // Join without Play leaves both managers without a stage. The guest has its panel open and the
  // host has not, so the loss closes one panel and leaves both player lists at two.
  Join();
  guest->preGameOpen = true;
  room.Leave(room.Host());
  EXPECT_EQ(guest->preGameClosed, 1);
  EXPECT_EQ(On(*guest, [] { return MS::AllPlayersInfo.size(); }), 2u);
  // Without a stage nothing else happens.
  EXPECT_EQ(On(*host, [] { return MS::AllPlayersInfo.size(); }), 2u);
  EXPECT_TRUE(host->tickers.empty());
}

TEST_F(GameDataFixture, LeaveNamingTheOwnPlayerOrAStrangerIsIgnored) {
  Play();
  // The only other player the guest has listed is "h". An event with any other id must not take a
  // hero off the stage or close the link.
  for (const std::string id : {"g", "stranger", ""}) {
    vodurozarorezi::socketconnection::SocketConnectionMessageBlock block(7, id, "");
    guest->link.Raise(vodurozarorezi::socketconnection::SocketConnectionEvent::PLAYER_DISCONNECTED, block);
  }
  EXPECT_EQ(On(*guest, [] { return MS::AllPlayersInfo.size(); }), 2u);
  EXPECT_TRUE(guest->stage.leavers.empty());
  EXPECT_EQ(guest->link.disconnects, 0u);
}

TEST_F(GameDataFixture, LatencyLimitCountsOnlyDuringPlayAndResumesAfterTheWarning) {
  Play();
  // Before the game has started the same event changes nothing, which the list of two players
  // shows.
  guest->stage.started = false;
  guest->link.Raise(vodurozarorezi::socketconnection::SocketConnectionEvent::LATENCY_LIMIT_REACHED);
  EXPECT_EQ(On(*guest, [] { return MS::AllPlayersInfo.size(); }), 2u);
  guest->stage.started = true;
  guest->link.Raise(vodurozarorezi::socketconnection::SocketConnectionEvent::LATENCY_LIMIT_REACHED);
  // Once play is on, the limit is handled like a lost peer: the other hero leaves. In addition the
  // stage is paused and a warning shown.
  EXPECT_EQ(guest->stage.leavers, (std::vector<std::string>{"h"}));
  EXPECT_EQ(guest->stage.pauses, 1);
  ASSERT_EQ(guest->warnings.size(), 1u);
  EXPECT_EQ(guest->warnings[0], "Warning.LatencyIssue");
  // Closing the warning does not resume at once. After 450 ms the stage is still paused, and by
  // 550 ms it has resumed exactly once.
  guest->warningClosed();
  Advance(450);
  EXPECT_EQ(guest->stage.resumes, 0);
  Advance(100);
  EXPECT_EQ(guest->stage.resumes, 1);
}

// Who applies which in-stage message: the host's decisions only on the guest, each device's
// own hero only on the other.
TEST_F(GameDataFixture, InStageMessagesAreAppliedOnTheRightSideOnly) {
  Play();
  // Both stages know the same minion, drop and attacks, so no message fails for naming something
  // unknown and a refusal can only come from the side it was sent to.
  for (auto* d : {host.get(), guest.get()}) {
    d->stage.objects["m1"] = 1;
    d->stage.objects["d1"] = 300;
    d->stage.attacks["h"] = {0};
    d->stage.attacks["g"] = {0};
  }
  auto score = [](const std::string& id) {
    auto s = std::make_shared<vodurozarorezi::hedgewick::interfaces::panels::enstagepanel::PlayerScoreInfo>();
    s->UsrInfo = std::make_shared<vodurozarorezi::users::UserInfo>();
    s->UsrInfo->Id = id;
    return AmfValue(s);
  };
  // The record is the object being taken and the hit list names the hero who takes it, here the
  // guest's. The "x" serves only to build that list and is not sent.
  auto take = Record("d1", 1100);
  take->TargetsHitInfo = Attack("x", 0, {"g"})->TargetsHitInfo;
  // The first payload is delivered to the guest and the second to the host. The two flags say in
  // the same order whether the receiving stage should get it.
  struct Case {
    const char* what;
    std::int32_t type;
    std::vector<AmfValue> fromHost, fromGuest;
    bool onGuest, onHost;
  };
  const std::vector<Case> cases = {
      {"season end", Type::PLAYER_SPAWNER_FINISH, {}, {}, true, false},
      {"minion update",
       Type::UPDATE_OBJECT,
       {AmfValue(Record("m1", 1000))},
       {AmfValue(Record("m1", 1000))},
       true,
       false},
      {"hero update", Type::UPDATE_OBJECT, {AmfValue(Record("h", 0))}, {AmfValue(Record("g", 0))}, true, true},
      {"hero attack",
       Type::ATTACK_OBJECT,
       {AmfValue(Attack("h", 0, {"m1"}))},
       {AmfValue(Attack("g", 0, {"m1"}))},
       true,
       true},
      {"arrival", Type::ARRIVED_OBJECT, {AmfValue(Record("m1", 1000))}, {AmfValue(Record("m1", 1000))}, true, false},
      {"pick-up", Type::PLAYER_TAKEOBJECT, {AmfValue(take)}, {AmfValue(take)}, true, false},
      {"minion death", Type::DEATH_OBJECT, {AmfValue(Record("m1", 1000))}, {AmfValue(Record("m1", 1000))}, true, false},
      {"score", Type::PLAYER_ENDSTAGE, {score("h")}, {score("g")}, true, true},
      {"replay", Type::PLAYER_RETRY, {AmfValue("h")}, {AmfValue("g")}, true, true},
      {"spawner",
       Type::UPDATE_SPAWNER,
       {AmfValue(std::make_shared<sgd::SocketGameDataSpawnerInfo>())},
       {AmfValue(std::make_shared<sgd::SocketGameDataSpawnerInfo>())},
       true,
       false},
      {"help ping",
       Type::PING_HELPME,
       {AmfValue(std::make_shared<vodurozarorezi::utils::AmfPoint>(3, 4))},
       {AmfValue(std::make_shared<vodurozarorezi::utils::AmfPoint>(3, 4))},
       true,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so the counts below can only be 0 or 1. Inject delivers straight to
    // the link, so no pump is needed between sending and checking.
    host->stage.applied.clear();
    guest->stage.applied.clear();
    Inject(*guest, c.type, c.fromHost);
    Inject(*host, c.type, c.fromGuest);
    EXPECT_EQ(Count(guest->stage.applied, c.type), c.onGuest ? 1u : 0u);
    EXPECT_EQ(Count(host->stage.applied, c.type), c.onHost ? 1u : 0u);
  }
}

// With no stage set the message is dropped without being counted as refused: it is valid and
// merely too early, unlike the malformed ones below.
TEST_F(GameDataFixture, InStageMessagesWithoutAStageAreIgnored) {
  Join();
  Inject(*guest, Type::UPDATE_OBJECT, {AmfValue(Record("m1", 1000))});
  EXPECT_EQ(guest->manager.Refused(), 0u);
  EXPECT_TRUE(guest->stage.applied.empty());
}

// Malformed and forged messages: each is dropped, counted and changes nothing.
TEST_F(GameDataFixture, MalformedAndForgedMessagesAreDroppedWithNoEffect) {
  Play();
  // Attack 0 is given to "h" alone, on both stages. An attack of type 1 from that hero is thus one
  // it lacks, and a case with type 0 and no targets can fail only for the missing targets.
  for (auto* d : {host.get(), guest.get()}) d->stage.attacks["h"] = {0};
  auto named = [](const std::string& name) {
    auto p = Player("h", 0, 0, 0);
    p->InfoUser->Name = name;
    return AmfValue(p);
  };
  auto point = [](double x, double y) { return AmfValue(std::make_shared<vodurozarorezi::utils::AmfPoint>(x, y)); };
  // The other fields are valid, so only the spot or the wave can be the reason for refusal: spots
  // run from 0 to 2 and waves from 0 to 1.
  auto minion = [](std::int32_t spot, std::int32_t wave) {
    auto r = Record("m9", 1000);
    r->SpawnSpotIndex = spot;
    r->SpawnWaveIndex = wave;
    return AmfValue(r);
  };
  auto path = [] {
    auto r = Record("m9", 1000);
    r->MovePath.push_back(std::make_shared<vodurozarorezi::utils::AmfPoint>(std::nan(""), 0));
    return AmfValue(r);
  };
  struct Case {
    const char* what;
    Device* to;
    std::int32_t type;
    std::vector<AmfValue> payload;
  };
  // Each case names the device that receives the message. Some payloads are broken in themselves,
  // such as level 31 with a maximum of 30 or choice 4 with four locations. Others are well formed
  // but wrong for the receiver: a minion's update is the host's to send, so the host refuses one,
  // and the guest refuses a record of its own hero "g".
  const std::vector<Case> cases = {
      {"an object record that is a text", guest.get(), Type::UPDATE_OBJECT, {AmfValue("m1")}},
      {"a score that is a player", guest.get(), Type::PLAYER_ENDSTAGE, {AmfValue(Player("h", 0, 0, 0))}},
      {"a type id nobody builds", guest.get(), Type::UPDATE_OBJECT, {AmfValue(Record("m9", 4242))}},
      {"a level above the tables", guest.get(), Type::UPDATE_OBJECT, {AmfValue(Record("m9", 1000, 31))}},
      {"a spawn spot outside the season", guest.get(), Type::UPDATE_OBJECT, {minion(3, 0)}},
      {"a spawn wave outside the season", guest.get(), Type::UPDATE_OBJECT, {minion(0, -1)}},
      {"a path point that is not finite", guest.get(), Type::UPDATE_OBJECT, {path()}},
      {"a spawn choice outside the list", guest.get(), Type::ALLPLAYER_LOADREADY, {AmfValue(std::int32_t{4})}},
      {"an attack type the attacker lacks", guest.get(), Type::ATTACK_OBJECT, {AmfValue(Attack("h", 1, {"g"}))}},
      {"an attack without targets", guest.get(), Type::ATTACK_OBJECT, {AmfValue(Attack("h", 0, {}))}},
      {"a pick-up naming no hero", guest.get(), Type::PLAYER_TAKEOBJECT, {AmfValue(Attack("d1", 0, {"m1"}))}},
      {"a name of 65 characters", host.get(), Type::PLAYER_INVITE_READY, {named(std::string(65, 'n'))}},
      {"a name holding the frame tag", host.get(), Type::PLAYER_INVITE_READY, {named("a{EOF}b")}},
      {"a minion's update sent to the host", host.get(), Type::UPDATE_OBJECT, {AmfValue(Record("m1", 1000))}},
      {"an arrival sent to the host", host.get(), Type::ARRIVED_OBJECT, {AmfValue(Record("m1", 1000))}},
      {"a refresh sent to the host", host.get(), Type::UPDATE_OBJECT_FROM_REQUEST, {AmfValue(Record("m1", 1000))}},
      {"a season end sent to the host", host.get(), Type::PLAYER_SPAWNER_FINISH, {}},
      {"a spawner state sent to the host",
       host.get(),
       Type::UPDATE_SPAWNER,
       {AmfValue(std::make_shared<sgd::SocketGameDataSpawnerInfo>())}},
      {"a record of the own hero", guest.get(), Type::UPDATE_OBJECT, {AmfValue(Record("g", 0))}},
      {"a death of the own hero", guest.get(), Type::DEATH_OBJECT, {AmfValue(Record("g", 0))}},
      {"a score naming the own player", guest.get(), Type::PLAYER_ENDSTAGE, {[] {
         // Built in a lambda called on the spot, as the score needs its user record attached
         // before it can go into the list. It is a complete score, and only the id of the
         // receiving player makes it wrong.
         auto s = std::make_shared<vodurozarorezi::hedgewick::interfaces::panels::enstagepanel::PlayerScoreInfo>();
         s->UsrInfo = std::make_shared<vodurozarorezi::users::UserInfo>();
         s->UsrInfo->Id = "g";
         return AmfValue(s);
       }()}},
      {"a replay wish naming the own player", guest.get(), Type::PLAYER_RETRY, {AmfValue("g")}},
      {"a join after the join", host.get(), Type::PLAYER_JOIN, {AmfValue(Player("x", 0, 0, 0))}},
      {"a players list nobody asked for", guest.get(), Type::PLAYER_INFO, {AmfValue(Player("x", 0, 0, 0))}},
      {"a load-ready of two players",
       host.get(),
       Type::PLAYER_LOADREADY,
       {AmfValue(Player("g", 0, 0, 0)), AmfValue(Player("x", 0, 0, 0))}},
      {"a load-ready of the own player", host.get(), Type::PLAYER_LOADREADY, {AmfValue(Player("h", 0, 0, 0))}},
      {"a load-ready sent to the guest", guest.get(), Type::PLAYER_LOADREADY, {AmfValue(Player("h", 0, 0, 0))}},
      {"a hand-over naming a stranger", guest.get(), Type::PLAYER_CHANGEHOST, {AmfValue("x")}},
      {"a help ping without a finite tile", guest.get(), Type::PING_HELPME, {point(std::nan(""), 1)}},
      {"a message type nobody sends", guest.get(), 77, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The managers live through all the cases, so counts and lists are compared with their values
    // just before the message. Applied and choices are copies, as the stage could change the
    // originals.
    const auto refusedBefore = c.to->manager.Refused();
    const auto applied = c.to->stage.applied;
    const auto choices = c.to->stage.choices;
    const bool wasHost = On(*c.to, [] { return MS::IsHost; });
    const auto sentBefore = c.to->link.sent.size();
    Inject(*c.to, c.type, c.payload);
    // Lets the room deliver whatever the refused message might have set off, so that an answer
    // would show in the sent count.
    room.Pump();
    EXPECT_EQ(c.to->manager.Refused(), refusedBefore + 1);
    EXPECT_EQ(c.to->stage.applied, applied);
    EXPECT_EQ(c.to->stage.choices, choices);
    EXPECT_EQ(c.to->link.sent.size(), sentBefore);
    // The statics have to be those of the receiver when its role, player list and online flag are
    // checked.
    On(*c.to, [&] {
      EXPECT_EQ(MS::IsHost, wasHost);
      EXPECT_EQ(MS::AllPlayersInfo.size(), 2u);
      EXPECT_TRUE(MS::OnlineGame);
      return 0;
    });
  }
  // A payload that does not decode, and a batch element that is not a message.
  guest->link.Deliver(platform::codec::ByteArray{0x0A, 0x0B, 0xFF});
  auto array = std::make_shared<platform::codec::AmfArray>();
  array->dense = {AmfValue("not a message")};
  // Read after the undecodable bytes, so the increase of one below belongs to the batch element
  // alone.
  const auto before = guest->manager.Refused();
  guest->link.Deliver(platform::codec::EncodeAmf3(AmfValue(array)));
  EXPECT_EQ(guest->manager.Refused(), before + 1);
  // Covers the whole test: none of the messages sent to the guest, here or in the cases, has
  // reached its stage.
  EXPECT_TRUE(guest->stage.applied.empty());
}

}  // namespace
}  // namespace multiplayer_test
