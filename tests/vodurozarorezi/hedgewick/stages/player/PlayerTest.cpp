// The hero: his name tag, trap energy, the one cooldown of both attacks and the choice of the
// hit sound, drops credited only by the taker's device, a change of map, Reset, and the online
// revive with its messages.
#include <gtest/gtest.h>

#include <map>

#include "../GameWorldFixture.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataType.h"
#include "vodurozarorezi/hedgewick/stages/drops/Coin.h"
#include "vodurozarorezi/hedgewick/stages/drops/Diamond.h"
#include "vodurozarorezi/hedgewick/stages/player/PlayerMessages.h"

namespace vodurozarorezi::hedgewick::stages::player {
namespace {

using doubles::VellStageDouble;
using fixture::Point;
using isovellobject::IsoVellObject;
using isovellobject::fixture::Node;
using platform::display::TouchPhase;
using Type = socketgamedata::SocketGameDataType;

// Tests advance time with Step(frames, milliseconds), 16 ms a frame if not given, so one call can
// stop right before or after a limit. The stage double records the messages and other calls that
// the tests count.
class PlayerTest : public fixture::GameWorldFixture {
 protected:
  // Unable to attack, so health, messages and cooldowns change only through what the hero does.
  std::shared_ptr<isovellobject::fixture::Unit> Minion(const std::string& id, Point cell) {
    auto minion = Make(id, isovellobject::VellObjectType::MONSTER, cell);
    minion->ObjectInfo->CanAttack = false;
    return minion;
  }
  // Both heroes online: this device's ("me") at (5, 5) and the partner's.
  void Online(Point partnerCell = {6, 5}) {
    // Must come before the heroes are made: a hero made while the stage is offline gets no revive
    // dial. Naming the main player then settles which of the two is this device's own.
    stage.online = true;
    me = Hero("me", {5, 5});
    partner = Hero("you", partnerCell);
    stage.mainPlayer = me;
    view->SetCameraTarget(me, 0);
  }
  // Both stay null until Online has run; tests that don't call it make heroes of their own.
  std::shared_ptr<Player> me, partner;
};

TEST_F(PlayerTest, NameTagsAreShortenedAndOnlyOtherUsersHeroesCarryBarAndTag) {
  struct Case {
    std::string name, shown;
  };
  // Up to 15 characters are shown whole; a longer name keeps its first 13 and gets three dots. The
  // accented rows show that letters are counted and not bytes: 15 of them take 30 bytes in UTF-8
  // and must still come through uncut.
  const Case cases[] = {
      {"Fifteen chars!!", "Fifteen chars!!"},
      {"Sixteen chars!!!", "Sixteen chars..."},
      {"ÉéÉéÉéÉéÉéÉéÉéÉ", "ÉéÉéÉéÉéÉéÉéÉéÉ"},
      {"ÉéÉéÉéÉéÉéÉéÉéÉé", "ÉéÉéÉéÉéÉéÉéÉ..."},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Player::TagName(c.name), c.shown) << c.name;

  const auto mine = Hero("me", {4, 4});
  const auto theirs = Hero("you", {6, 6}, HeroRecord("you", "Sixteen chars!!!"));
  EXPECT_FALSE(mine->OverTicker);
  EXPECT_FALSE(mine->HealthBar());
  ASSERT_TRUE(theirs->OverTicker);
  EXPECT_EQ(theirs->OverTicker->TickerText()->Text()->Text(), "Sixteen chars...");
  EXPECT_TRUE(theirs->HealthBar());
  // 64 * 1.8 is 115.2, the width of the bar over another user's hero.
  EXPECT_DOUBLE_EQ(theirs->ObjectInfo->HealthBarWidth, 64 * 1.8);
  // The tag hangs on the map's upper sprite and not on the hero, which is why it has to be
  // detached by hand when the map changes.
  EXPECT_EQ(theirs->OverTicker->Parent(), view->Map()->OverSprite().get());
  // No dial outside an online game.
  EXPECT_FALSE(mine->ReviveArmature());
}

TEST_F(PlayerTest, EnergyIsCappedAtTheRecordsEnergyAndResetFillsIt) {
  const auto hero = Hero("me", {5, 5}, HeroRecord("me", "Ann", 100, 100));
  // 95 + 10 would be 105 and is cut to 100, while 20 + 30 further down stays under the cap and is
  // added in full.
  hero->PlayerRecord()->Energy = 95;
  hero->AddEnergy(10);
  EXPECT_EQ(hero->PlayerRecord()->Energy, 100);
  EXPECT_EQ(hero->PlayerRecord()->MaxEnergy, 100);
  hero->PlayerRecord()->Energy = 20;
  hero->AddEnergy(30);
  EXPECT_EQ(hero->PlayerRecord()->Energy, 50);
  hero->Reset();
  EXPECT_EQ(hero->PlayerRecord()->Energy, 100);
}

TEST_F(PlayerTest, BothAttacksShareOneCooldown) {
  const auto hero = Hero("me", {5, 5});
  stage.mainPlayer = hero;
  const auto minion = Minion("m", {6, 5});
  // The lists of targets in range are filled by an update; before the first frame ObjectToAttack
  // has nothing in it.
  Step(1);
  ASSERT_FALSE(hero->Info->AttackProperties[1]->ObjectToAttack.empty()) << "the minion is within melee range";
  const auto ranged = hero->Info->AttackProperties[0];
  const auto melee = hero->Info->AttackProperties[1];

  ASSERT_TRUE(hero->Attack(ranged->ObjectToAttack, 0));
  EXPECT_EQ(stage.Count(VellStageDouble::SENT, Type::ATTACK_OBJECT), 1u);
  // The melee is refused 500 ms after the shot and allowed at 1001. The shot is then refused 900
  // ms after the melee, which shows that the wait works both ways.
  Step(1, 500);
  EXPECT_FALSE(hero->HitMelee(0)) << "melee while the shot cools down";
  Step(1, 501);
  // A target still marked as under attack refuses the next hit, so the mark is cleared by hand.
  // What is tested is then the cooldown and not the target's refusal.
  minion->ObjectInfo->IsUnderAttack = false;
  EXPECT_TRUE(hero->HitMelee(0));
  EXPECT_EQ(hero->Info->CurrentAttackProperties, melee);
  Step(1, 900);
  minion->ObjectInfo->IsUnderAttack = false;
  EXPECT_FALSE(hero->Attack(ranged->ObjectToAttack, 0)) << "a shot while the melee cools down";
  // Just the two attacks that went through were sent; a refused one tells the other device
  // nothing.
  EXPECT_EQ(stage.Count(VellStageDouble::SENT, Type::ATTACK_OBJECT), 2u);
}

TEST_F(PlayerTest, AnAttackEveryTargetRefusesStartsNoCooldown) {
  const auto hero = Hero("me", {5, 5});
  stage.mainPlayer = hero;
  const auto minion = Minion("m", {6, 5});
  Step(1);
  minion->ObjectInfo->IsUnderAttack = true;
  EXPECT_FALSE(hero->HitMelee(0));
  // -1 is the value of a cooldown that has not started. Both attacks are checked, since they share
  // the wait.
  for (const auto& attack : hero->Info->AttackProperties) EXPECT_EQ(attack->AttackCooldownTick, -1);
  EXPECT_EQ(stage.Count(VellStageDouble::SENT, Type::ATTACK_OBJECT), 0u);
  minion->ObjectInfo->IsUnderAttack = false;
  // Succeeds without a frame in between: the refused attempt has cost the hero no time.
  EXPECT_TRUE(hero->HitMelee(0));
}

TEST_F(PlayerTest, TheRangedAttackDrawsAShotThatFliesToTheTargetAndHitsAfterItsDelay) {
  const auto hero = Hero("me", {5, 5});
  stage.mainPlayer = hero;
  // Three columns away, so the shot has a way to fly and the hit can be told apart from the
  // launch.
  const auto minion = Minion("m", {8, 5});
  Step(1);
  ASSERT_FALSE(hero->Info->AttackProperties[0]->ObjectToAttack.empty());
  ASSERT_TRUE(hero->Attack(hero->Info->AttackProperties[0]->ObjectToAttack, 0));
  const auto shot = hero->Shot();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->Parent(), hero->Parent());
  // The shot starts 32 / 1.25 = 25.6 above the hero's own point.
  EXPECT_NEAR(shot->y, hero->y - 32 / 1.25, 1e-9);
  EXPECT_EQ(hero->CurrentAnimationDirectionName() + "AttackRange",
            hero->ObjectArmature()->GetAnimation().LastAnimationState()->Name());
  const double health = minion->Info->Health;
  // After 150 ms the health is untouched, and after 210 ms it is 10 lower. The damage runs on its
  // own delay and does not wait for the picture to be removed.
  Step(1, 150);
  EXPECT_EQ(minion->Info->Health, health) << "the hit waits 200 ms";
  Step(1, 60);
  EXPECT_EQ(minion->Info->Health, health - 10);
  Step(20, 50);
  EXPECT_FALSE(hero->Shot()) << "the picture is gone once it has landed";
}

TEST_F(PlayerTest, TheFourHitSoundsComeInTheRatioOneTwoTwoOne) {
  const auto hero = Hero("me", {5, 5});
  stage.mainPlayer = hero;
  IsoVellObject::SetSoundObject(hero);
  const auto attacker = Minion("m", {6, 5});
  std::map<std::string, int> counts;
  const int draws = 6000;
  // The animation is called directly, without an attack, so neither cooldown nor health stands in
  // the way of 6000 draws.
  for (int i = 0; i < draws; ++i) {
    hero->UnderAttackAnim(attacker->Info->CurrentAttackProperties);
    ++counts[hero->LastHitSound()];
  }
  // Asserted before the single counts are read: operator[] on the map would add a missing sound
  // with a count of 0 and hide that it was never drawn.
  ASSERT_EQ(counts.size(), 4u);
  // One sixth is 1000, so the outer sounds must come 900 to 1100 times and the middle ones 1850 to
  // 2150. The draws are random: with fewer of them the bounds would have to be wider, or the test
  // would fail by chance.
  const double sixth = draws / 6.0;
  EXPECT_NEAR(counts[Player::HIT_SOUNDS[0]], sixth, sixth * 0.1);
  EXPECT_NEAR(counts[Player::HIT_SOUNDS[1]], 2 * sixth, sixth * 0.15);
  EXPECT_NEAR(counts[Player::HIT_SOUNDS[2]], 2 * sixth, sixth * 0.15);
  EXPECT_NEAR(counts[Player::HIT_SOUNDS[3]], sixth, sixth * 0.1);
}

TEST_F(PlayerTest, ADropIsCreditedOnlyByTheDeviceOfTheHeroWhoTookIt) {
  struct Case {
    std::string name;
    std::int32_t type;
    bool local;
    std::int32_t gold, gems;
  };
  const Case cases[] = {{"coin, local hero", 1100, true, 7, 0},
                        {"diamond, local hero", 1101, true, 0, 7},
                        {"coin, partner's hero", 1100, false, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The totals live on the stage and would otherwise carry over from the case before.
    stage.playerGoldGain = stage.playerGemGain = 0;
    const auto local = Hero("me", {5, 5});
    const auto other = Hero("you", {9, 9});
    stage.mainPlayer = local;
    std::shared_ptr<drops::DropBase> drop;
    if (c.type == 1100) {
      drop = std::make_shared<drops::Coin>("d" + c.name, c.type, 1, &stage);
    } else {
      drop = std::make_shared<drops::Diamond>("d" + c.name, c.type, 1, &stage);
    }
    view->AddObject(drop);
    // The same 7 for a coin and a diamond, so the case table shows from the total that grew which
    // kind was credited.
    drop->SetAmount(7);
    (c.local ? local : other)->TakeDrop(drop);
    EXPECT_EQ(stage.playerGoldGain, c.gold);
    EXPECT_EQ(stage.playerGemGain, c.gems);
    EXPECT_FALSE(drop->ObjectInfo->IsActive) << "the drop dies either way";
    // Taken once: a second pick-up credits nothing.
    local->TakeDrop(drop);
    // In the third case this is the local hero reaching for a drop the partner has already taken,
    // which must credit nothing either.
    EXPECT_EQ(stage.playerGoldGain, c.gold);
    EXPECT_EQ(stage.playerGemGain, c.gems);
    // The next case makes heroes with the same ids, so both are taken off the stage first.
    stage.RemoveObject(local);
    stage.RemoveObject(other);
  }
}

TEST_F(PlayerTest, TheHeroSurvivesAChangeOfMap) {
  // Another user's hero is used because this device's own has neither bar nor tag to lose.
  const auto hero = Hero("you", {5, 5});
  ASSERT_TRUE(hero->HealthBar());
  ASSERT_FALSE(hero->AttackSoundCopies().empty());
  const auto copy = hero->AttackSoundCopies().front();
  EXPECT_TRUE(Registered(copy));
  stage.mapChanging = true;
  // With mapChanging set, Dispose only takes bar and tag off the old map and keeps the hero's
  // state and sounds. The same call further down, with the flag off, ends him for good.
  hero->Dispose();
  EXPECT_TRUE(hero->ObjectInfo) << "not disposed while the map changes";
  EXPECT_FALSE(hero->HealthBar()->Parent()) << "bar and tag leave the old map";
  EXPECT_FALSE(hero->OverTicker->Parent());
  EXPECT_TRUE(Registered(copy));
  // On the next map the bar comes back.
  Show(isovellobject::fixture::ObjectMap());
  view->AddObject(hero);
  // Adding the hero to the new view is followed by Init, after which his bar hangs on the new
  // map's upper sprite.
  hero->Init();
  EXPECT_EQ(hero->HealthBar()->Parent(), view->Map()->OverSprite().get());
  stage.mapChanging = false;
  hero->Dispose();
  EXPECT_FALSE(hero->ObjectInfo);
  EXPECT_FALSE(Registered(copy)) << "the hero's sound copies leave with him";
}

TEST_F(PlayerTest, ADeadHeroLiesOnTheMapUntilReset) {
  const auto hero = Hero("me", {5, 5});
  stage.mainPlayer = hero;
  hero->Death();
  Step(60);
  EXPECT_FALSE(hero->ObjectInfo->IsActive);
  // A fallen hero is inactive but not marked IsDeath. He therefore stays on the stage under his
  // id, where a revive can still find him.
  EXPECT_FALSE(hero->ObjectInfo->IsDeath) << "no fade";
  EXPECT_EQ(hero->ObjectArmature()->GetAnimation().LastAnimationState()->Name(), Player::DEATH_ANIMATION);
  EXPECT_TRUE(stage.GetObjectById("me"));
  EXPECT_EQ(stage.Count(VellStageDouble::DEATH), 1u);
}

TEST_F(PlayerTest, ASeasonEndRevivesADownedHeroSilentlyWithFullHealthAndEnergy) {
  Online();
  partner->PlayerRecord()->Energy = 3;
  partner->Death();
  partner->ShowRevive();
  ASSERT_TRUE(partner->UnderTicker);
  // The death has been recorded by now; clearing the list lets the count of 0 below speak for
  // Reset alone.
  stage.calls.clear();
  partner->Reset();
  EXPECT_TRUE(partner->ObjectInfo->IsActive);
  EXPECT_EQ(partner->Info->Health, 100);
  EXPECT_EQ(partner->PlayerRecord()->Energy, 100);
  EXPECT_FALSE(partner->IsInReviveMode());
  EXPECT_FALSE(partner->UnderTicker);
  EXPECT_EQ(stage.Count(VellStageDouble::SENT), 0u);
  // It may die again.
  partner->Death();
  EXPECT_FALSE(partner->ObjectInfo->IsActive);
}

TEST_F(PlayerTest, AReviveNeedsAHoldOfThreeSeconds) {
  Online();
  partner->Death();
  partner->ShowRevive();
  // Whether the other hero is close, and so which text the ticker shows, is worked out in an
  // update.
  Step(1);
  ASSERT_TRUE(partner->PlayerCloseEnough());
  EXPECT_EQ(partner->UnderTicker->TickerText()->Text()->Text(), Player::REVIVE_TEXT);

  Touch(partner, TouchPhase::Began);
  ASSERT_TRUE(partner->ReviveStarted());
  EXPECT_EQ(stage.Count(VellStageDouble::SENT, Type::REVIVE_STARTED), 1u);
  // The message names the fallen hero as the one followed, so the other device knows whom the hold
  // is for.
  EXPECT_EQ(stage.reviveFollowIds.back(), "you");
  EXPECT_EQ(partner->ReviveArmature()->Display()->Parent(), partner->OverTicker.get()) << "the dial on the tag";
  Step(1, 2999);
  EXPECT_DOUBLE_EQ(partner->ReviveTimer(), 2999);
  Touch(partner, TouchPhase::Ended);
  EXPECT_FALSE(partner->ObjectInfo->IsActive) << "released 1 ms early: nobody is revived";
  EXPECT_EQ(stage.Count(VellStageDouble::SENT, Type::REVIVE_ENDED), 1u);
  EXPECT_FALSE(partner->ReviveArmature()->Display()->Parent());

  // If the first 2999 ms were kept, this hold would revive at its first step. It takes 2999 and
  // then 1 more, exactly 3000, to bring him up.
  Touch(partner, TouchPhase::Began);
  EXPECT_EQ(partner->ReviveTimer(), 0) << "the next hold starts again from 0";
  Step(1, 2999);
  EXPECT_FALSE(partner->ObjectInfo->IsActive);
  Step(1, 1);
  EXPECT_TRUE(partner->ObjectInfo->IsActive);
  EXPECT_EQ(partner->Info->Health, 25);
  EXPECT_FALSE(partner->UnderTicker);
  // The end of the hold, then the revive, go to the other device.
  const auto sent = stage.Of(VellStageDouble::SENT);
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[sent.size() - 2].type, Type::REVIVE_ENDED);
  EXPECT_EQ(sent.back().type, Type::REVIVE_OBJECT);
  EXPECT_EQ(sent.back().id, "you");
}

TEST_F(PlayerTest, ARevivedHeroRisesWithAQuarterOfHisHealthRoundedUpAtTheHalf) {
  // A quarter of 30 is 7.5 and gives 8, and a quarter of 10 is 2.5 and gives 3. The last pair
  // matters most: rounding halves to the even number would give 2 there but also 8 for the first.
  for (const auto& [maxHealth, risen] : {std::pair{30.0, 8.0}, {100.0, 25.0}, {10.0, 3.0}}) {
    const auto hero = Hero("you" + std::to_string(maxHealth), {6, 6}, HeroRecord("you", "B", maxHealth));
    hero->Death();
    hero->ShowRevive();
    hero->Revive(false);
    EXPECT_EQ(hero->Info->Health, risen) << maxHealth;
    stage.RemoveObject(hero);
  }
}

TEST_F(PlayerTest, CloseOnlyCountsWhenTheFingerComesDown) {
  Online({12, 12});
  partner->Death();
  partner->ShowRevive();
  Step(1);
  EXPECT_FALSE(partner->PlayerCloseEnough());
  EXPECT_EQ(partner->UnderTicker->TickerText()->Text()->Text(), Player::REVIVE_TOO_FAR_TEXT);
  // The distance is judged at the moment of the touch. This finger stays down for more than three
  // seconds, part of it at close range, without a hold ever starting.
  Touch(partner, TouchPhase::Began);
  EXPECT_FALSE(partner->ReviveStarted());
  // They come close while the finger stays: still nothing.
  me->MoveToTileNow(*stage.map, {12, 11});
  Step(1);
  EXPECT_TRUE(partner->PlayerCloseEnough());
  Step(1, 3000);
  EXPECT_FALSE(partner->ObjectInfo->IsActive);
  // A hold begun close runs on when they part.
  Touch(partner, TouchPhase::Began);
  ASSERT_TRUE(partner->ReviveStarted());
  me->MoveToTileNow(*stage.map, {1, 1});
  Step(1, 3000);
  EXPECT_TRUE(partner->ObjectInfo->IsActive);
}

TEST_F(PlayerTest, TheOwnFallenHeroAndAHeroWithoutADialIgnoreTouches) {
  Online();
  me->Death();
  me->ShowRevive();
  Step(1);
  Touch(me, TouchPhase::Began);
  EXPECT_FALSE(me->ReviveStarted());
  // A fallen hero on his own device is not even touchable, so the finger falls through him.
  EXPECT_FALSE(me->touchable);
  // The tutorial's scripted teammate (offline) has no dial: a hold on it is refused.
  stage.online = false;
  const auto mate = Hero("mate", {5, 6});
  stage.mainPlayer = Hero("me2", {6, 6});
  view->SetCameraTarget(stage.mainPlayer, 0);
  mate->Death();
  mate->ShowRevive();
  Step(1);
  // Asserted so that the refusal below can only come from the missing dial and not from the
  // distance.
  ASSERT_TRUE(mate->PlayerCloseEnough());
  Touch(mate, TouchPhase::Began);
  EXPECT_FALSE(mate->ReviveStarted());
}

TEST_F(PlayerTest, TheOtherDevicesReviveMessagesAreReplayedWithoutSending) {
  Online();
  me->Death();
  me->ShowRevive();
  stage.calls.clear();
  socketgamedata::SocketGameDataInfo hold;
  // In a hold record Id is the hero who holds and FollowId the one who lies down. In the revive
  // record further down, Id is the hero who rises.
  hold.Id = "you";
  hold.FollowId = "me";
  ASSERT_TRUE(PlayerMessages::ApplyRevive(stage, Type::REVIVE_STARTED, hold));
  EXPECT_TRUE(me->ReviveStarted());
  EXPECT_FALSE(me->ReviveTouched());
  EXPECT_EQ(me->ReviveArmature()->Display()->Parent(), partner->OverTicker.get()) << "on the reviver's tag here";
  // 3100 ms pass and the timer stops at 3000. A hold that came by message fills the dial but does
  // not revive by itself, so both devices follow the one whose user holds.
  Step(1, 3100);
  EXPECT_FALSE(me->ObjectInfo->IsActive) << "the dial fills but the revive waits for the message";
  EXPECT_DOUBLE_EQ(me->ReviveTimer(), 3000);
  ASSERT_TRUE(PlayerMessages::ApplyRevive(stage, Type::REVIVE_ENDED, hold));
  EXPECT_FALSE(me->ReviveStarted());
  socketgamedata::SocketGameDataInfo revive;
  revive.Id = "me";
  ASSERT_TRUE(PlayerMessages::ApplyRevive(stage, Type::REVIVE_OBJECT, revive));
  EXPECT_TRUE(me->ObjectInfo->IsActive);
  EXPECT_EQ(me->Info->Health, 25);
  // The hero who rose is this device's own, so the stage is told of his new health, once, and the
  // camera is on him.
  EXPECT_EQ(stage.Count(VellStageDouble::MAIN_HEALTH), 1u);
  EXPECT_EQ(view->CameraTarget(), me);
  EXPECT_EQ(stage.Count(VellStageDouble::SENT), 0u);

  // Records that are dropped.
  struct Case {
    std::string name;
    std::int32_t type;
    std::string id, followId;
  };
  // Down again, so that a record for him could apply: each one below has a single reason to be
  // dropped. The last, for example, has a valid pair of heroes and only the wrong type.
  me->Death();
  me->ShowRevive();
  const Case dropped[] = {{"unknown hero", Type::REVIVE_STARTED, "nobody", "me"},
                          {"our hero as the holder", Type::REVIVE_STARTED, "me", "you"},
                          {"a holder of nobody", Type::REVIVE_STARTED, "you", "ghost"},
                          {"a revive of a hero who is up", Type::REVIVE_OBJECT, "you", ""},
                          {"not a revive type", Type::UPDATE_OBJECT, "you", "me"}};
  for (const auto& c : dropped) {
    socketgamedata::SocketGameDataInfo record;
    record.Id = c.id;
    record.FollowId = c.followId;
    EXPECT_FALSE(PlayerMessages::ApplyRevive(stage, c.type, record)) << c.name;
  }
  // Refusing is not enough; the records must also have left both heroes as they were.
  EXPECT_FALSE(me->ReviveStarted());
  EXPECT_TRUE(partner->ObjectInfo->IsActive);
}

TEST_F(PlayerTest, SettingATrapPlaysItsAnimationThenReturnsToTheStillPose) {
  const auto hero = Hero("me", {5, 5});
  stage.mainPlayer = hero;
  hero->AddTrapAnim();
  EXPECT_EQ(hero->ObjectArmature()->GetAnimation().LastAnimationState()->Name(), Player::ADD_TRAP_ANIMATION);
  // 320 ms, by which time the animation has ended by itself and another has taken its place.
  Step(20);
  EXPECT_NE(hero->ObjectArmature()->GetAnimation().LastAnimationState()->Name(), Player::ADD_TRAP_ANIMATION);
  EXPECT_FALSE(hero->ObjectInfo->IsMoving);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::player
