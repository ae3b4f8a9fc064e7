// The world of the hero, projectile, drop and trap placer tests: the game objects' test world
// (headless application on the manual clock, a 16 x 16 fixture map with TileWidth 64 in a view
// of 800 x 400, the scripted stage) with one fixture skeleton standing in for the skin, season,
// trap and HUD factories, the built-in game tables, and helpers to make heroes and to touch.
//
// Skeleton: "Bro" (the five facings' walks, F + "Still", F + "AttackRange", F + "AttackMelee"
// of 12 frames at 24 fps, "FrontLeftDeath" of 14, "FrontLeftAddTrap" of 12, "FrontLeftStill"
// first), "Revive" (bones "Back", "Inner" holding "Revive/Inner" with its "Pin" of 16 frames),
// "Traps/CannonProjectile" and "Monsters/ChimpProjectile" (bone "Projectile", "Still",
// "Attack" of 6 frames), "Effects/Explosion" ("Attack"), "Drops/Coin" and "Drops/Diamond"
// ("Still"), "Trap" ("Still"), the effects and bars of the base tests, and the regions
// "Projectile/Projectile", "Drops/CoinImage", "Drops/DiamondImage", "AcceptButton",
// "RefuseButton" (40 x 40) and "TrapArrow" (64 x 32).
#pragma once

#include <memory>
#include <string>

#include "isovellobject/ObjectFixture.h"
#include "platform/codec/XmlDocument.h"
#include "platform/display/TouchEvent.h"
#include "vodurozarorezi/hedgewick/info/DefaultInfo.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"
#include "vodurozarorezi/hedgewick/stages/player/Player.h"
#include "vodurozarorezi/users/UserInfo.h"

namespace vodurozarorezi::hedgewick::stages::fixture {

using isovellobject::fixture::HeadlessFactory;
using isovellobject::fixture::Node;
using isovellobject::fixture::Point;

inline std::string Anim(const std::string& name, int frames, int playTimes) {
  return R"({ "name": ")" + name + R"(", "duration": )" + std::to_string(frames) + R"(, "playTimes": )" +
         std::to_string(playTimes) + " }";
}

inline std::string HeroAnimations() {
  std::string out = Anim("FrontLeftStill", 36, 0);
  for (const char* f : {"Front", "FrontLeft", "Left", "BackLeft", "Back"}) {
    const std::string facing = f;
    out += "," + Anim(facing, 12, 0) + "," + Anim(facing + "AttackRange", 12, 1) + "," +
           Anim(facing + "AttackMelee", 12, 1);
    if (facing != "FrontLeft") out += "," + Anim(facing + "Still", 36, 0);
  }
  return out + "," + Anim("FrontLeftDeath", 14, 1) + "," + Anim("FrontLeftAddTrap", 12, 1);
}

inline std::string Figure(const std::string& name, const std::string& bone, const std::string& region,
                          const std::string& animations) {
  return R"({ "name": ")" + name + R"(", "bones": [ { "name": ")" + bone + R"(" } ],
      "slots": [ { "name": ")" +
         bone + R"(", "bone": ")" + bone + R"(",
        "displays": [ { "type": "image", "name": ")" +
         region + R"(", "pivot": { "x": 10, "y": 40 } } ] } ],
      "animations": [ )" +
         animations + " ] }";
}

inline std::string WorldSkeleton() {
  const std::string flight = Anim("Still", 12, 0) + "," + Anim("Attack", 6, 1);
  return R"({ "format": "hw-skeleton", "version": 1, "armatures": [ )" +
         Figure("Bro", "Body", "body", HeroAnimations()) + "," +
         Figure("Traps/CannonProjectile", "Projectile", "ball", flight) + "," +
         Figure("Monsters/ChimpProjectile", "Projectile", "ball", flight) + "," +
         Figure("Monsters/SnowmanProjectile", "Projectile", "ball", flight) + "," +
         Figure("Monsters/DragonProjectile", "Projectile", "ball", flight) + "," +
         Figure("Effects/Explosion", "Boom", "boom", Anim("Attack", 16, 1)) + "," +
         Figure("Drops/Coin", "Coin", "coin", Anim("Still", 12, 0)) + "," +
         Figure("Drops/Diamond", "Diamond", "coin", Anim("Still", 12, 0)) + "," +
         Figure("Trap", "Body", "body", Anim("Still", 12, 0)) + R"(,
    { "name": "Revive/Inner", "bones": [ { "name": "Segment" } ],
      "slots": [ { "name": "Segment", "bone": "Segment", "displays": [ { "type": "image", "name": "ball" } ] } ],
      "animations": [ )" +
         Anim("Pin", 16, 1) + R"( ] },
    { "name": "Revive", "bones": [ { "name": "Back" }, { "name": "Inner" } ],
      "slots": [ { "name": "Back", "bone": "Back", "displays": [ { "type": "image", "name": "dial" } ] },
                 { "name": "Inner", "bone": "Inner", "displays": [ { "type": "armature", "name": "Revive/Inner" } ] } ],
      "animations": [] },
    { "name": "Effects/EnemyHit", "bones": [ { "name": "Burst" } ],
      "slots": [ { "name": "Burst", "bone": "Burst", "displays": [ { "type": "image", "name": "ball" } ] } ],
      "animations": [ )" +
         Anim("EnemyHit", 8, 1) + R"( ] },
    { "name": "Effects/EnemyDeath", "bones": [ { "name": "Boom" } ],
      "slots": [ { "name": "Boom", "bone": "Boom", "displays": [ { "type": "image", "name": "boom" } ] } ],
      "animations": [ )" +
         Anim("EnemyDeath", 14, 1) + R"( ] }
  ] })";
}

inline std::shared_ptr<platform::skeleton::SkeletonFactory> WorldFactory() {
  return HeadlessFactory(WorldSkeleton(), 512, 256,
                         {{"body", {0, 0, 20, 40}},
                          {"ball", {32, 0, 16, 16}},
                          {"boom", {64, 0, 64, 64}},
                          {"coin", {128, 0, 24, 24}},
                          {"dial", {160, 0, 112, 112}},
                          {"Projectile/Projectile", {288, 0, 24, 12}},
                          {"Drops/CoinImage", {320, 0, 20, 20}},
                          {"Drops/DiamondImage", {352, 0, 20, 20}},
                          {"AcceptButton", {384, 0, 40, 40}},
                          {"RefuseButton", {432, 0, 40, 40}},
                          {"TrapArrow", {384, 64, 64, 32}},
                          {"HealthBarBack", {0, 128, 64, 12}},
                          {"HealthBar", {0, 144, 64, 12}}});
}

class GameWorldFixture : public isovellobject::fixture::ObjectFixture {
 protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    info::DefaultInfo::SetDefaultInfo(tables);
    stage.mapFactory = stage.trapFactory = stage.hudFactory = stage.playerFactory = world;
    savedOverHead = themes::HedgewickTheme::TickerOverHeadTextFormat;
    themes::HedgewickTheme::TickerOverHeadTextFormat = {"Fixed", 10, 0xFFFFFF, "center"};
  }
  void TearDown() override {
    themes::HedgewickTheme::TickerOverHeadTextFormat = savedOverHead;
    ObjectFixture::TearDown();
  }

  // A hero record as the upgrade tables build it: ranged entry 0 (range 350, damage 10, the
  // hit 200 ms after the shot), melee entry 1 (215, 15, force 100), both with `cooldown`.
  static std::shared_ptr<info::PlayerInfo> HeroRecord(const std::string& userId, const std::string& name = "Ann",
                                                      double health = 100, std::int32_t energy = 100,
                                                      double cooldown = 1000) {
    auto record = std::make_shared<info::PlayerInfo>();
    record->Health = health;
    record->Speed = 4;
    record->Energy = energy;
    record->InfoUser = std::make_shared<users::UserInfo>();
    record->InfoUser->Id = userId;
    record->InfoUser->Name = name;
    auto ranged = record->CurrentAttackProperties;
    ranged->AttackTypeId = 0;
    ranged->TriggerAttackDistance = ranged->AttackRange = 350;
    ranged->Damage = 10;
    ranged->UnderAttackWait = 200;
    ranged->Cooldown = cooldown;
    auto melee = std::make_shared<info::AttackInfo>();
    melee->AttackTypeId = 1;
    melee->TriggerAttackDistance = melee->AttackRange = 215;
    melee->Damage = 15;
    melee->Force = 100;
    melee->Cooldown = cooldown;
    record->AttackProperties.push_back(melee);
    return record;
  }

  // A hero of that user on a cell, with the fixture's "Bro" skin, added to the map.
  std::shared_ptr<player::Player> Hero(const std::string& userId, Point cell,
                                       std::shared_ptr<info::PlayerInfo> record = nullptr) {
    if (!record) record = HeroRecord(userId);
    auto hero = std::make_shared<player::Player>(userId, 0, record, &stage);
    hero->CollisionLayerInfo = Collision();
    view->AddObject(hero);
    hero->MoveToTileNow(*stage.map, cell);
    hero->Init();
    hero->SetSkin(stage.map.get(), world->BuildLightArmature("Bro"));
    return hero;
  }

  // One touch of that phase on `target`, at a point given in the target's own space.
  static void Touch(const std::shared_ptr<platform::display::DisplayObject>& target,
                    platform::display::TouchPhase phase, Point local = {0, 0}) {
    platform::display::Touch touch;
    touch.phase = phase;
    const Point global = target->LocalToGlobal(local);
    touch.globalX = touch.previousGlobalX = global.x;
    touch.globalY = touch.previousGlobalY = global.y;
    touch.SetTarget(target);
    platform::display::TouchEvent event({touch});
    target->DispatchEvent(event);
  }

  std::shared_ptr<platform::skeleton::SkeletonFactory> world = WorldFactory();
  info::InfoManager tables{platform::codec::XmlDocument()};
  utils::TextFormat savedOverHead;
};

}  // namespace vodurozarorezi::hedgewick::stages::fixture
