/*
 * Sends game records through an AMF3 encode and decode, as they would travel between two devices,
 * and checks that each comes back as its own class with its values intact. The fixture registers
 * the class aliases first, wraps each payload in a typed message, and passes a whole batch through
 * the codec in one go. The tests then unpack each message by position and cast its payload back to
 * the expected record. A separate table fixes which message types are sent at once.
 */
#include <gtest/gtest.h>

#include "platform/codec/Amf3.h"
#include "vodurozarorezi/hedgewick/aliases/ClassAliasTable.h"
#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameData.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataDropInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataProjectileInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataSpawnerInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataType.h"
#include "vodurozarorezi/userprofile/UserProfile.h"

namespace vodurozarorezi::hedgewick::socketgamedata {
namespace {

using platform::codec::AmfValue;
using utils::AmfPoint;

class SocketGameDataTest : public ::testing::Test {
 protected:
  // AMF3 names a typed object by its alias, so the aliases must be registered before anything is
  // encoded or read. This runs again for each test.
  void SetUp() override {
    aliases::ClassAliasTable::RegisterAllClasses();
    userprofile::UserProfile::RegisterClassAliases();
  }
  // A batch as the other device's batcher sends it, read as this device's link reads it.
  std::vector<AmfValue> ThroughTheLink(std::vector<AmfValue> messages) {
    // The messages become the dense part of one array, which is encoded and then decoded with the
    // socket registry. If decoding fails, the helper records the failure and returns an empty
    // list, so callers must check the size before indexing. It uses EXPECT because ASSERT cannot
    // be used in a function that returns a value.
    auto array = std::make_shared<platform::codec::AmfArray>();
    array->dense = std::move(messages);
    auto read = platform::codec::DecodeAmf3(platform::codec::EncodeAmf3(AmfValue(array)),
                                            aliases::ClassAliasTable::SocketGameDataRegistry());
    EXPECT_TRUE(read) << (read ? "" : read.Error().message);
    return read ? read.Value().Array()->dense : std::vector<AmfValue>{};
  }
  // The payload is the only entry of GameDataInfo, which is why the tests read it back with at(0).
  // RequestId is left at its default.
  static std::shared_ptr<SocketGameData> Message(std::int32_t type, AmfValue payload) {
    auto m = std::make_shared<SocketGameData>();
    m->DataTypeId = type;
    m->GameDataInfo.push_back(std::move(payload));
    return m;
  }
};

TEST_F(SocketGameDataTest, EveryRecordKindKeepsItsTypeAndValuesThroughTheLink) {
  auto shot = std::make_shared<SocketGameDataProjectileInfo>();
  shot->Id = "p1";
  shot->OwnerId = "me";
  shot->x = 10;
  shot->y = -3;
  // The fractions used here, 320.5 and 1.25, are exact in binary, so the checks can demand
  // equality without a tolerance.
  shot->MaximumDistance = 320.5;
  shot->Angle = 1.25;
  shot->MovePath = {std::make_shared<AmfPoint>(1, 2), std::make_shared<AmfPoint>(1, 3)};
  shot->DestinationCurrentPos = std::make_shared<AmfPoint>(4.5, 6);
  auto hit = std::make_shared<SocketGameDataHitInfo>();
  hit->TargetId = "m7";
  hit->UnderAttackGoingPosition = std::make_shared<AmfPoint>(9, 9);
  shot->TargetsHitInfo = {hit};
  shot->AttackTypeId = 2;
  auto drop = std::make_shared<SocketGameDataDropInfo>();
  drop->Id = "d1";
  drop->Amount = 25;
  // The same class is used for three nested levels: the spawner holds a wave, the wave a spot, and
  // the spot its own wave. Each level gets a different value, so a mix-up of levels would show.
  auto spotWave = std::make_shared<SocketGameDataSpawnerSpotInfo>();
  spotWave->CurrentIndex = 2;
  spotWave->CurrentTime = 1500;
  auto spot = std::make_shared<SocketGameDataSpawnerSpotInfo>();
  spot->CurrentIndex = 1;
  spot->SpawnAllMonsterDied = true;
  spot->AllSpots = {spotWave};
  auto wave = std::make_shared<SocketGameDataSpawnerSpotInfo>();
  wave->MonsterCount = 12;
  wave->AllSpots = {spot};
  auto spawner = std::make_shared<SocketGameDataSpawnerInfo>();
  spawner->CurrentWaveIndex = 3;
  spawner->TotalWaves = 7;
  spawner->AllSpots = {wave};
  auto player = std::make_shared<info::PlayerInfo>();
  player->PlayerPosition = 1;

  const auto read = ThroughTheLink(
      {Message(SocketGameDataType::UPDATE_OBJECT, shot), Message(SocketGameDataType::PLAYER_TAKEOBJECT, drop),
       Message(SocketGameDataType::UPDATE_SPAWNER, spawner), Message(SocketGameDataType::PLAYER_JOIN, player)});
  ASSERT_EQ(read.size(), 4u);
  std::vector<std::int32_t> types;
  for (const auto& v : read) {
    // The cast gives null for another class, and the assertion stops the test before the pointer
    // is used.
    auto m = v.As<SocketGameData>();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->RequestId.IsNullish());
    types.push_back(m->DataTypeId);
  }
  // Written as plain numbers on purpose of the wire format: both devices must agree on them, so
  // renumbering a constant fails here even if the round trip still works. They follow the order of
  // the batch.
  EXPECT_EQ(types, (std::vector<std::int32_t>{100, 105, 112, 0}));

  auto shotBack = read[0].As<SocketGameData>()->GameDataInfo.at(0).As<SocketGameDataProjectileInfo>();
  ASSERT_TRUE(shotBack);
  EXPECT_EQ(shotBack->Id, "p1");
  EXPECT_EQ(shotBack->OwnerId, "me");
  EXPECT_EQ(shotBack->y, -3);
  EXPECT_EQ(shotBack->MaximumDistance, 320.5);
  EXPECT_EQ(shotBack->Angle, 1.25);
  ASSERT_EQ(shotBack->MovePath.size(), 2u);
  EXPECT_EQ(shotBack->MovePath[1]->y, 3);
  EXPECT_EQ(shotBack->DestinationCurrentPos->x, 4.5);
  // TilePos was never set, and an unset point must come back as null, not as a point at 0, 0.
  EXPECT_FALSE(shotBack->TilePos);
  ASSERT_EQ(shotBack->TargetsHitInfo.size(), 1u);
  EXPECT_EQ(shotBack->TargetsHitInfo[0]->TargetId, "m7");
  EXPECT_EQ(shotBack->TargetsHitInfo[0]->UnderAttackGoingPosition->x, 9);

  auto dropBack = read[1].As<SocketGameData>()->GameDataInfo.at(0).As<SocketGameDataDropInfo>();
  ASSERT_TRUE(dropBack);
  EXPECT_EQ(dropBack->Amount, 25);

  auto spawnerBack = read[2].As<SocketGameData>()->GameDataInfo.at(0).As<SocketGameDataSpawnerInfo>();
  ASSERT_TRUE(spawnerBack);
  EXPECT_EQ(spawnerBack->TotalWaves, 7);
  // The first at(0) is the wave and the second is the spot. One level further down is the entry
  // with the time 1500, whose own list is empty and ends the nesting.
  const auto& spotBack = spawnerBack->AllSpots.at(0)->AllSpots.at(0);
  EXPECT_TRUE(spotBack->SpawnAllMonsterDied);
  EXPECT_EQ(spotBack->AllSpots.at(0)->CurrentTime, 1500);
  EXPECT_TRUE(spotBack->AllSpots.at(0)->AllSpots.empty());

  auto playerBack = read[3].As<SocketGameData>()->GameDataInfo.at(0).As<info::PlayerInfo>();
  ASSERT_TRUE(playerBack);
  EXPECT_EQ(playerBack->PlayerPosition, 1);
}

TEST_F(SocketGameDataTest, WhichTypesLeaveAtOnce) {
  // UPDATE_OBJECT and UPDATE_OBJECT_FROM_REQUEST differ here: the plain update is not sent at
  // once, while the answer to a request is. The type is printed on a mismatch to show which row
  // failed.
  const std::pair<std::int32_t, bool> table[] = {
      {SocketGameDataType::PLAYER_JOIN, true},
      {SocketGameDataType::PLAYER_INFO, true},
      {SocketGameDataType::PLAYER_LOADREADY, true},
      {SocketGameDataType::ALLPLAYER_LOADREADY, true},
      {SocketGameDataType::PLAYER_CHANGEHOST, true},
      {SocketGameDataType::UPDATE_OBJECT_FROM_REQUEST, true},
      {SocketGameDataType::PLAYER_SPAWNER_FINISH, false},
      {SocketGameDataType::REQUEST_ALLOBJECT, false},
      {SocketGameDataType::UPDATE_OBJECT, false},
      {SocketGameDataType::UPDATE_SPAWNER, false},
      {SocketGameDataType::PING_HELPME, false},
  };
  for (const auto& [type, atOnce] : table) EXPECT_EQ(SocketGameDataType::IsSentAtOnce(type), atOnce) << type;
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::socketgamedata
