// Drops on the map: the amount rule and the check of a received amount, the pick-up by the
// nearer hero within 1.5 tiles on the host, once, and the host's pick-up message replayed.
#include <gtest/gtest.h>

#include <cmath>

#include "../GameWorldFixture.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataType.h"
#include "vodurozarorezi/hedgewick/stages/drops/Coin.h"
#include "vodurozarorezi/hedgewick/stages/drops/Diamond.h"
#include "vodurozarorezi/hedgewick/stages/drops/DropMessages.h"

namespace vodurozarorezi::hedgewick::stages::drops {
namespace {

using doubles::VellStageDouble;
using fixture::Point;
using Type = socketgamedata::SocketGameDataType;

// Follows a drop from its amount to its removal on the fixture's stage double, which records the
// messages sent and the gold and gems credited. Drop() places one worth 5, and Hero and Step
// supply the takers and the updates. On the host the drop's own updates choose the taker and send
// the message; with host off, DropMessages::ApplyTakeObject hands the drop over. Gains show up
// only for the hero set as mainPlayer, so a test sets it before the pick-up.
class DropTest : public fixture::GameWorldFixture {
 protected:
  std::shared_ptr<DropBase> Drop(std::int32_t type, Point cell, const std::string& id = "drop") {
    std::shared_ptr<DropBase> drop;
    // Type 1100 makes a coin and any other type a diamond.
    if (type == 1100) {
      drop = std::make_shared<Coin>(id, type, 1, &stage);
    } else {
      drop = std::make_shared<Diamond>(id, type, 1, &stage);
    }
    stage.AddObject(drop);
    drop->MoveToTileNow(*stage.map, cell);
    drop->SetAmount(5);
    return drop;
  }
};

TEST_F(DropTest, AmountsFollowTheKillsExperience) {
  struct Case {
    std::int32_t type;
    double experience;
    std::int32_t amount;
  };
  // No experience gives 0, and a type that is neither coin nor diamond gives 1 here.
  const Case cases[] = {{1100, 10, 2}, {1101, 10, 1}, {1100, 0, 0}, {1101, 0, 0}, {1100, 100, 15}, {1000, 50, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(DropBase::AmountForKill(c.type, c.experience), c.amount) << c.type << " for " << c.experience;
}

TEST_F(DropTest, AReceivedAmountIsKeptOnlyWithinTheRuleThatMadeIt) {
  struct Case {
    std::int32_t type;
    double amount, maxExperience;
    bool kept;
  };
  // The limit is what AmountForKill gives for the maximum experience: 10 allows 2 coins or 1
  // diamond, so 3 and 2 are refused, while 100 allows 15 coins. Zero, negative, fractional and NaN
  // amounts are refused as well.
  const Case cases[] = {{1100, 2, 10, true},   {1100, 3, 10, false},   {1100, 0, 10, false},
                        {1100, -4, 10, false}, {1100, 1.5, 10, false}, {1100, std::nan(""), 10, false},
                        {1101, 1, 10, true},   {1101, 2, 10, false},   {1100, 1e12, 10, false},
                        {1100, 15, 100, true}};
  for (const auto& c : cases) {
    const auto drop = Drop(c.type, {5, 5});
    EXPECT_EQ(drop->SetReceivedAmount(c.amount, c.maxExperience), c.kept) << c.type << ": " << c.amount;
    // Drop() had already set 5, so the 0 shows that a refusal also clears the amount held. The
    // cast runs only for kept amounts, because converting NaN or 1e12 to a 32-bit integer is
    // undefined.
    EXPECT_EQ(drop->Amount(), c.kept ? static_cast<std::int32_t>(c.amount) : 0);
    // Frees the id, since Drop() names the drop of every case "drop".
    stage.RemoveObject(drop);
  }
  // A refused amount credits nothing when the drop is taken.
  const auto hero = Hero("me", {5, 5});
  stage.mainPlayer = hero;
  const auto drop = Drop(1100, {5, 5});
  drop->SetReceivedAmount(900, 10);
  hero->TakeDrop(drop);
  EXPECT_EQ(stage.playerGoldGain, 0);
}

TEST_F(DropTest, AHeroExactlyOneAndAHalfTilesAwayTakesTheDropWithinTenUpdates) {
  // A tile is 64 units here, so 1.5 tiles are 96. The limit itself still counts as near, and half
  // a unit more does not.
  for (const auto& [gap, taken] : {std::pair{96.0, true}, {96.5, false}}) {
    SCOPED_TRACE(gap);
    stage.calls.clear();
    stage.playerGoldGain = 0;
    const auto drop = Drop(1100, {5, 5});
    const auto hero = Hero("me", {5, 5});
    stage.mainPlayer = hero;
    hero->x = drop->x + gap;
    Step(1);
    // Confirms that the shift in x is the distance the game measures, and that the first update
    // moved neither of the two.
    ASSERT_NEAR(isoengine::IsoUtils::DistanceIsometric(*drop, *hero), gap, 1e-9);
    Step(10);
    // ObjectInfo may already be gone once the drop is taken, so a null one counts as taken too.
    EXPECT_EQ(!drop->ObjectInfo || !drop->ObjectInfo->IsActive, taken);
    EXPECT_EQ(stage.playerGoldGain, taken ? 5 : 0);
    EXPECT_EQ(stage.Count(VellStageDouble::SENT, Type::PLAYER_TAKEOBJECT), taken ? 1u : 0u);
    if (taken) {
      EXPECT_EQ(stage.Count(VellStageDouble::SENT, Type::DEATH_OBJECT), 1u) << "its death goes out from the host";
      Step(40);
      EXPECT_FALSE(stage.GetObjectById("drop")) << "removed after its fade";
    }
    // An untaken drop is still on the stage; it and the hero have to go before the next gap uses
    // the same ids.
    if (stage.GetObjectById("drop")) stage.RemoveObject(drop);
    stage.RemoveObject(hero);
  }
}

TEST_F(DropTest, TheNearerOfTwoHeroesTakesTheDropOnce) {
  const auto drop = Drop(1101, {5, 5});
  const auto far = Hero("you", {5, 5});
  const auto near = Hero("me", {5, 5});
  // Both heroes are within the 96 units, at 80 and 40, so the distance has to decide. The farther
  // one joined the stage first and is the main player, so a wrong choice would show up as a gem
  // gain.
  far->x = drop->x + 80;
  near->x = drop->x - 40;
  stage.mainPlayer = far;
  Step(30);
  ASSERT_EQ(stage.Count(VellStageDouble::SENT, Type::PLAYER_TAKEOBJECT), 1u);
  EXPECT_EQ(stage.playerGemGain, 0) << "the nearer hero is the partner's: nothing here";
  EXPECT_FALSE(drop->ObjectInfo && drop->ObjectInfo->IsActive);
  // Many more updates, in which a second pick-up message would show.
  Step(60);
  EXPECT_EQ(stage.Count(VellStageDouble::SENT, Type::PLAYER_TAKEOBJECT), 1u);
}

TEST_F(DropTest, OnTheOtherDeviceOnlyTheHostsPickUpMessageGivesTheDropAway) {
  stage.host = false;
  const auto drop = Drop(1100, {5, 5});
  const auto hero = Hero("me", {5, 5});
  stage.mainPlayer = hero;
  Step(30);
  EXPECT_TRUE(drop->ObjectInfo->IsActive) << "the guest decides no pick-up";

  struct Case {
    std::string name, dropId, heroId;
    bool host, applied;
  };
  // The order matters, because the cases share one drop: the first three must leave it untouched,
  // the fourth takes it, and the fifth finds it already taken.
  const Case cases[] = {{"unknown drop", "nothing", "me", false, false},
                        {"unknown hero", "drop", "ghost", false, false},
                        {"received by the host", "drop", "me", true, false},
                        {"from the host", "drop", "me", false, true},
                        {"twice", "drop", "me", false, false}};
  for (const auto& c : cases) {
    stage.host = c.host;
    socketgamedata::SocketGameDataInfo record;
    record.Id = c.dropId;
    auto hit = std::make_shared<socketgamedata::SocketGameDataHitInfo>();
    hit->TargetId = c.heroId;
    record.TargetsHitInfo.push_back(hit);
    EXPECT_EQ(DropMessages::ApplyTakeObject(stage, record), c.applied) << c.name;
  }
  // The amount of 5 is credited once; a repeated message that took effect would make it 10.
  EXPECT_EQ(stage.playerGoldGain, 5);
  EXPECT_FALSE(drop->ObjectInfo->IsActive);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::drops
