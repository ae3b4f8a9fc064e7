// Attack and death records of the exchange between the two devices: what the sender writes, the
// same knock-back on the receiver, and the records a receiver drops (an object it does not know,
// one it decides for itself, an attack the attacker lacks) or mends (no target found, an end
// point off the grid, an empty killer list).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ObjectFixture.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/VellObjectMessages.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {
namespace {

using doubles::VellStageDouble;
using fixture::Point;
using fixture::Unit;
using socketgamedata::SocketGameDataHitInfo;
using socketgamedata::SocketGameDataInfo;
using Type = socketgamedata::SocketGameDataType;

// Runs VellObjectMessages both ways against one stage double. FillAttackHits and FillDeathKiller
// write a record from live objects, and ApplyAttack and ApplyDeath play a record on the stage and
// return whether they accepted it. The same stage stands for both devices, and stage.host decides
// which side it plays. Hit and Record build records by hand, so broken ones can be fed in as
// easily as good ones. Objects are looked up by id, so each test places its objects before it
// applies a record, then reads health, cooldown, position and the stage's counted calls.
std::shared_ptr<SocketGameDataHitInfo> Hit(const std::string& id, std::optional<Point> end = std::nullopt) {
  auto hit = std::make_shared<SocketGameDataHitInfo>();
  hit->TargetId = id;
  // Without an end point the field stays null, which is how a hit that carries no push position
  // looks to the receiver.
  if (end) hit->UnderAttackGoingPosition = std::make_shared<utils::AmfPoint>(*end);
  return hit;
}

class VellObjectMessagesTest : public fixture::ObjectFixture {
 protected:
  // Tests begin as the non-host device of an online game. A test that plays the sender or the host
  // turns stage.host on itself.
  void SetUp() override {
    ObjectFixture::SetUp();
    stage.host = false;  // the records come from the host
    stage.online = true;
  }
  // CanAttack is off so that stepping the stage starts no attack of the minion's own, and the only
  // hits are those a test asks for. The Force of 60 comes back as the 60 units of push the tests
  // measure.
  std::shared_ptr<Unit> Minion(const std::string& id, Point cell) {
    auto minion = Make(id, VellObjectType::MONSTER, cell);
    minion->ObjectInfo->CanAttack = false;
    minion->Info->CurrentAttackProperties->Force = 60;
    return minion;
  }
  // The default type 0 is the attack id the sender writes for a minion's attack, so only the case
  // about an unknown attack passes another.
  static SocketGameDataInfo Record(const std::string& attacker,
                                   std::vector<std::shared_ptr<SocketGameDataHitInfo>> hits, std::int32_t type = 0) {
    SocketGameDataInfo record;
    record.Id = attacker;
    record.TargetsHitInfo = std::move(hits);
    record.AttackTypeId = type;
    return record;
  }
  // The flat-plane point of an object's feet.
  Point Feet(const Point& at) const {
    // An object's y lies half a tile height above its feet, so that is added first. isoToCart then
    // changes the point in place to flat coordinates, where the grid is a plain square and its
    // bounds can be checked per axis.
    Point feet{at.x, at.y + stage.map->TileHeight / 2.0};
    isoengine::IsoUtils::isoToCart(feet, stage.map->TileAngle);
    return feet;
  }
};

TEST_F(VellObjectMessagesTest, TheReceiverPushesEachTargetToTheSendersEndPoint) {
  stage.host = true;
  // Cells {6, 9} and {8, 7} both add up to 15, so on the isometric grid they share a screen row.
  // The push therefore runs wholly along x, and Force 60 gives an end point of start.x + 60 with y
  // unchanged.
  auto attacker = Minion("attacker", {6, 9});
  auto target = Minion("target", {8, 7});
  auto other = Minion("other", {8, 8});
  Step();
  SocketGameDataInfo sent;
  // The record is filled from inside the attack, while the target still holds its end point. The
  // lambda keeps a reference to sent, so sent must outlive the attack.
  stage.onAttack = [&](const IVellObjectStage::ObjectPtr& object) {
    VellObjectMessages::FillAttackHits(sent, *object);
  };
  const Point start{target->x, target->y};
  ASSERT_TRUE(attacker->Attack(
      IsoVellObject::TargetList{std::shared_ptr<IsoVellObject>(target), std::shared_ptr<IsoVellObject>(other)}));
  ASSERT_EQ(sent.TargetsHitInfo.size(), 2u);
  EXPECT_EQ(sent.TargetsHitInfo[0]->TargetId, "target");
  ASSERT_TRUE(sent.TargetsHitInfo[0]->UnderAttackGoingPosition);
  const Point end = sent.TargetsHitInfo[0]->UnderAttackGoingPosition->ToPoint();
  EXPECT_NEAR(end.x, start.x + 60, 1e-9);
  EXPECT_FALSE(target->ObjectInfo->UnderAttackGoingPosition) << "taken off the target on sending";
  EXPECT_EQ(sent.AttackTypeId, 0);
  // ApplyAttack finds the attacker by this id, so the record needs it before it is played back.
  sent.Id = attacker->Id;

  // The other device: the target stands where it stood, its own push would differ.
  Step(40);
  stage.host = false;
  target->x = start.x, target->y = start.y;
  attacker->x += 13;
  // Forgets the calls of the sending half, so the count of sent attacks below covers ApplyAttack
  // alone.
  stage.calls.clear();
  ASSERT_TRUE(VellObjectMessages::ApplyAttack(stage, sent));
  // A hit costs 10: health goes from 100 to 90 in the local attack and to 80 in the received one.
  EXPECT_EQ(target->Info->Health, 80) << "the hit lands again on this device";
  EXPECT_EQ(stage.Count(VellStageDouble::SENT, Type::ATTACK_OBJECT), 0u) << "not sent back";
  Step(25);
  EXPECT_NEAR(target->x, end.x, 1e-6);
  EXPECT_NEAR(target->y, end.y, 1e-6);
}

// Each case plays a record that must be refused whole: ApplyAttack returns false, the target keeps
// its 100 health and no cooldown starts. A tick of -1 means no attack was made, whereas a
// performed one sets it to 0.
TEST_F(VellObjectMessagesTest, ARecordTheReceiverCannotTrustIsDropped) {
  struct Case {
    std::string name;
    std::string attacker;
    std::int32_t attackType;
    bool host;
  };
  const Case cases[] = {
      {"an attacker with no live object", "ghost", 0, false},
      {"this device's own hero", "hero", 0, false},
      {"a minion's attack received on the host", "minion", 0, true},
      {"an attack type the attacker lacks", "minion", 7, false},
  };
  for (const Case& c : cases) {
    auto hero = Make("hero", VellObjectType::PLAYER, {4, 4});
    hero->ObjectInfo->CanAttack = false;
    // Being the stage's main player is what makes this hero the device's own, so the second case
    // is refused although the object exists.
    stage.mainPlayer = hero;
    auto minion = Minion("minion", {5, 4});
    auto target = Minion("target", {6, 4});
    Step();
    // Set only after the step, so the objects of all four cases are prepared under the same role.
    stage.host = c.host;
    // The hit names a target that really exists, so a record accepted by mistake would show up as
    // lost health.
    const auto record = Record(c.attacker, {Hit("target")}, c.attackType);
    EXPECT_FALSE(VellObjectMessages::ApplyAttack(stage, record)) << c.name;
    EXPECT_EQ(target->Info->Health, 100) << c.name;
    EXPECT_EQ(minion->Info->CurrentAttackProperties->AttackCooldownTick, -1) << c.name;
    EXPECT_EQ(hero->Info->CurrentAttackProperties->AttackCooldownTick, -1) << c.name;
    // Goes over a copy of the list, because removing objects while walking the live one would
    // upset the iteration. The next case builds the same ids again and needs the map empty.
    for (const auto& object : std::vector(stage.map->AllObjects()))
      stage.RemoveObject(std::dynamic_pointer_cast<IsoVellObject>(object));
    stage.mainPlayer = nullptr;
  }

  // Deaths: a non-hero's death is decided on the host, which ignores one it receives.
  auto minion = Minion("minion", {5, 4});
  // The loop's last case left host false, so it is switched on here. The minion's death is refused
  // because of the role, and the ghost's names no live object.
  stage.host = true;
  EXPECT_FALSE(VellObjectMessages::ApplyDeath(stage, Record("minion", {})));
  EXPECT_FALSE(VellObjectMessages::ApplyDeath(stage, Record("ghost", {})));
  EXPECT_TRUE(minion->ObjectInfo->IsActive);
  EXPECT_EQ(stage.Count(VellStageDouble::DEATH), 0u);
}

TEST_F(VellObjectMessagesTest, AnAttackOnTargetsNoneOfWhichIsFoundStrikesNothing) {
  auto attacker = Minion("attacker", {6, 6});
  auto earlier = Minion("earlier", {7, 6});
  Step();
  // Plants a list left over from an earlier attack. If ApplyAttack kept it when none of the
  // record's ids resolve, the minion "earlier" would be struck in their place.
  attacker->Info->CurrentAttackProperties->ObjectToAttack = {std::shared_ptr<IsoVellObject>(earlier)};
  // Unknown ids, an empty record and a null one.
  ASSERT_TRUE(VellObjectMessages::ApplyAttack(stage, Record("attacker", {Hit("gone1"), nullptr, Hit("")})));
  EXPECT_EQ(earlier->Info->Health, 100) << "never the attacker's earlier list";
  EXPECT_TRUE(attacker->Info->CurrentAttackProperties->ObjectToAttack.empty());
  EXPECT_EQ(attacker->Info->CurrentAttackProperties->AttackCooldownTick, 0) << "performed: the cooldown runs";
  EXPECT_TRUE(attacker->ObjectInfo->IsUnderAttackMoving) << "the animation plays";

  // A target named twice is hit once.
  Step(70);
  // Both entries resolve to the same object. One hit leaves 100 - 10 = 90, and counting the
  // duplicate would leave 80.
  ASSERT_TRUE(VellObjectMessages::ApplyAttack(stage, Record("attacker", {Hit("earlier"), Hit("earlier")})));
  EXPECT_EQ(earlier->Info->Health, 90);
}

TEST_F(VellObjectMessagesTest, AnEndPointOffTheGridIsKeptOnItsEdgeAndANonNumberIsIgnored) {
  // The side of the grid on the flat plane, 1024, and so the upper bound for the feet on both
  // axes.
  const double width = 16 * 64;
  struct Case {
    std::string name;
    Point end;
    bool own;  // the receiver computes its own push
  };
  // Ordered comparisons with NaN are false, so a bounds check alone need not catch it. Only x is
  // NaN in the case below: one bad coordinate is enough to discard the whole point and fall back
  // to the receiver's own push.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"far below the grid", {-4000, 9000}, false},
      {"far above it", {5000, -3000}, false},
      {"not a number", {nan, 10}, true},
  };
  for (const Case& c : cases) {
    auto attacker = Minion("attacker", {6, 9});
    auto target = Minion("target", {8, 7});
    Step();
    const Point start{target->x, target->y};
    ASSERT_TRUE(VellObjectMessages::ApplyAttack(stage, Record("attacker", {Hit("target", c.end)}))) << c.name;
    // Read before any step, so this is the end point as ApplyAttack stored it and not where the
    // target has slid to.
    ASSERT_TRUE(target->ObjectInfo->UnderAttackGoingPosition) << c.name;
    const Point end = *target->ObjectInfo->UnderAttackGoingPosition;
    const Point feet = Feet(end);
    EXPECT_GE(feet.x, 0) << c.name;
    EXPECT_LE(feet.x, width) << c.name;
    EXPECT_GE(feet.y, 0) << c.name;
    EXPECT_LE(feet.y, width) << c.name;
    if (c.own) {
      EXPECT_NEAR(end.x, start.x + 60, 1e-9) << c.name;
    } else {
      // The margin of 3 leaves room for the small inset the edge has: the projectile below ends at
      // 1024 - 2 = 1022, not on 1024 itself.
      EXPECT_TRUE(feet.x < 3 || feet.x > width - 3 || feet.y < 3 || feet.y > width - 3) << c.name << ": on the edge";
    }
    for (const auto& object : std::vector(stage.map->AllObjects()))
      stage.RemoveObject(std::dynamic_pointer_cast<IsoVellObject>(object));
  }
  // A projectile's record carries where it struck: taken first, kept on the grid (here in the
  // far corner).
  auto shot = Make("shot", VellObjectType::PROJECTILE, {5, 5});
  auto record = Record("shot", {});
  record.x = -4000, record.y = 9000;
  ASSERT_TRUE(VellObjectMessages::ApplyAttack(stage, record));
  // The position is taken over during the call, without a step. Both flat coordinates of the
  // struck point lie past the far side, so both are held at 1022.
  const Point struck = Feet({shot->x, shot->y});
  EXPECT_NEAR(struck.x, width - 2, 1e-6);
  EXPECT_NEAR(struck.y, width - 2, 1e-6);

  const auto inside = fixture::Node(3, 4);
  EXPECT_EQ(*VellObjectMessages::OnGrid(inside, *stage.map), inside) << "a point on the grid stays";
}

TEST_F(VellObjectMessagesTest, AReceivedDeathKillsOnceByTheNamedKillerAndIsNotSentBack) {
  auto killer = Minion("killer", {6, 6});
  auto victim = Minion("victim", {7, 6});
  auto lonely = Minion("lonely", {8, 6});
  Step();
  ASSERT_TRUE(VellObjectMessages::ApplyDeath(stage, Record("victim", {Hit("killer")})));
  EXPECT_FALSE(victim->ObjectInfo->IsActive);
  EXPECT_EQ(victim->KilledBy(), killer);
  EXPECT_TRUE(victim->DeathEffect());
  // The repeat is still accepted, as the return value shows, but the victim is already inactive
  // and the stage hears of no second death.
  ASSERT_TRUE(VellObjectMessages::ApplyDeath(stage, Record("victim", {Hit("killer")})));
  EXPECT_EQ(stage.Count(VellStageDouble::DEATH), 1u) << "a second record changes nothing";
  EXPECT_EQ(stage.Count(VellStageDouble::SENT, Type::DEATH_OBJECT), 0u);

  // No killer named, or one that is gone: a death all the same.
  ASSERT_TRUE(VellObjectMessages::ApplyDeath(stage, Record("lonely", {})));
  EXPECT_FALSE(lonely->ObjectInfo->IsActive);
  EXPECT_FALSE(lonely->KilledBy());

  // The sender's side: the killer's id and its current attack.
  SocketGameDataInfo record;
  // Reads the killer that ApplyDeath stored on the victim above, so it depends on that death
  // having been applied first. An object without a killer adds no entry, rather than one with an
  // empty id.
  VellObjectMessages::FillDeathKiller(record, *victim);
  ASSERT_EQ(record.TargetsHitInfo.size(), 1u);
  EXPECT_EQ(record.TargetsHitInfo.front()->TargetId, "killer");
  SocketGameDataInfo none;
  VellObjectMessages::FillDeathKiller(none, *lonely);
  EXPECT_TRUE(none.TargetsHitInfo.empty());

  // A hero's death comes from his own device, also to the host.
  stage.host = true;
  // This hero is not the stage's main player, so the death belongs to the other device. The host
  // accepts it here, though it refuses a minion's.
  auto partner = Make("partner", VellObjectType::PLAYER, {9, 6});
  partner->ObjectInfo->RemoveOnDeath = false;
  EXPECT_TRUE(VellObjectMessages::ApplyDeath(stage, Record("partner", {})));
  EXPECT_FALSE(partner->ObjectInfo->IsActive);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
