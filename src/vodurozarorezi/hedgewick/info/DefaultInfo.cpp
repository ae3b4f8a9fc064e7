// The built-in unit stats.
#include "vodurozarorezi/hedgewick/info/DefaultInfo.h"

#include <optional>

#include "vodurozarorezi/hedgewick/info/AttackType.h"

namespace vodurozarorezi::hedgewick::info {

namespace {

struct TrapRow {
  std::int32_t id;
  std::uint32_t energyCost;
  std::optional<double> health;
  std::optional<double> speed;
  std::int32_t attackType;
  double trigger, reach, follow;
  bool allTargets;
  double cooldown, damage;
};

// In the order of the tables' trap list.
const TrapRow TRAPS[] = {
    {501, 12, {}, {}, AttackType::ATTACK_PRIMARY, 60, 80, 0, true, 4000, 10},        // Spike
    {500, 10, 50, {}, AttackType::ATTACK_PRIMARY, 80, 80, 0, true, 4000, 10},        // SpikeWall
    {502, 15, {}, {}, AttackType::ATTACK_PRIMARY, 140, 140, 0, true, 6000, 10},      // DartThrower
    {503, 12, 50, {}, AttackType::ATTACK_PRIMARY, 100, 100, 300, false, 1000, 10},   // Scarecrow
    {505, 7, {}, {}, AttackType::ATTACK_PRIMARY, 250, 250, 0, true, 15000, 30},      // Dynamite
    {506, 20, {}, 4, AttackType::ATTACK_PRIMARY, 150, 150, 500, false, 1000, 10},    // Dog
    {504, 35, {}, {}, AttackType::ATTACK_PROJECTILE, 600, 600, 0, true, 15000, 30},  // Cannon
    {507, 35, {}, {}, AttackType::ATTACK_PRIMARY, 500, 500, 0, false, 10000, 10},    // Ballista
    {508, 20, {}, {}, AttackType::ATTACK_PRIMARY, 125, 500, 0, true, 1000, 30},      // TNTMine
};
constexpr std::int32_t DOG = 506;

struct MinionAttack {
  std::optional<double> trigger, reach, follow, force, damage;
};

struct MinionRow {
  std::int32_t id;
  std::optional<double> speed, health;
  MinionAttack primary;
  bool projectile;  // a second attack of kind 2: trigger and reach 600, cooldown 3000
  std::optional<double> projectileForce, projectileDamage;
  std::int32_t hitOnHouse;
};

const MinionAttack PUSH15 = {{}, {}, {}, 100, 15};

// In the order of the tables' minion list.
const MinionRow MINIONS[] = {
    {1000, 15, 60, {{}, {}, {}, 100, 10}, false, {}, {}, 1},      // Blob
    {1001, 12, 35, PUSH15, false, {}, {}, 1},                     // BigFoot
    {1002, 7, 15, PUSH15, false, {}, {}, 1},                      // Rabbit
    {1004, 12, 25, PUSH15, false, {}, {}, 1},                     // Turtle
    {1005, 12, 25, {100, 100, {}, 100, 15}, true, 100, 15, 1},    // Chimp
    {1007, 6, 25, PUSH15, false, {}, {}, 1},                      // Fox
    {1006, 10, 25, PUSH15, false, {}, {}, 1},                     // Bug
    {1008, 10, 25, PUSH15, false, {}, {}, 10},                    // Plant
    {1009, 10, 25, PUSH15, false, {}, {}, 1},                     // Pig
    {1010, 10, 25, PUSH15, false, {}, {}, 1},                     // Pumpkin
    {1011, 10, 25, PUSH15, false, {}, {}, 1},                     // Goblin
    {1013, 10, 25, {100, 100, {}, 100, 15}, true, 100, 15, 1},    // Snowman
    {1014, 10, 25, PUSH15, false, {}, {}, 1},                     // Snowbear
    {1015, 10, 25, {100, 200, {}, 100, 15}, false, {}, {}, 1},    // Penguin
    {1016, 10, 25, {150, 150, 400, 100, 15}, false, {}, {}, 10},  // Yeti
    {1012, {}, {}, {150, 150, {}, {}, {}}, true, {}, {}, 10},     // Dragon
    {1003, {}, {}, {75, 75, {}, 100, {}}, false, {}, {}, 10},     // Snail
};

void Apply(AttackInfo& attack, const MinionAttack& values) {
  if (values.trigger) attack.TriggerAttackDistance = *values.trigger;
  if (values.reach) attack.AttackRange = *values.reach;
  if (values.follow) attack.FollowDistance = *values.follow;
  if (values.force) attack.Force = *values.force;
  if (values.damage) attack.Damage = *values.damage;
}

void SetHero(PlayerInfo& hero) {
  auto& primary = *hero.CurrentAttackProperties;
  primary.TriggerAttackDistance = 350;
  primary.AttackRange = 350;
  primary.FollowDistance = 350;
  primary.Damage = 10;
  primary.UnderAttackWait = 200;
  primary.Cooldown = 1000;
  hero.Energy = 50;
  auto secondary = std::make_shared<AttackInfo>();
  secondary->AttackTypeId = AttackType::ATTACK_SECONDARY;
  secondary->TriggerAttackDistance = 215;
  secondary->AttackRange = 215;
  secondary->FollowDistance = 215;
  secondary->Force = 100;
  secondary->Damage = 15;
  secondary->Cooldown = 1000;
  hero.AttackProperties.push_back(secondary);
  hero.Speed = 4;
  hero.Health = 100;
  hero.MaxHealth = 100;
}

std::shared_ptr<TrapInfo> MakeTrap(const TrapRow& row, const platform::codec::XmlElement& config) {
  auto trap = std::make_shared<TrapInfo>();
  trap->AssetTypeId = row.id;
  trap->EnergyCost = row.energyCost;
  if (row.health) trap->Health = trap->MaxHealth = *row.health;
  if (row.speed) trap->Speed = *row.speed;
  auto& attack = *trap->CurrentAttackProperties;
  attack.AttackTypeId = row.attackType;
  attack.TriggerAttackDistance = row.trigger;
  attack.AttackRange = row.reach;
  attack.FollowDistance = row.follow;
  attack.AttackMultipleTarget = row.allTargets;
  attack.Cooldown = row.cooldown;
  attack.Damage = row.damage;
  attack.OverwriteRangeFollow = row.id == DOG;
  trap->LoadLevelsInfo(config);
  return trap;
}

std::shared_ptr<MonsterInfo> MakeMinion(const MinionRow& row, const platform::codec::XmlElement& config) {
  auto minion = std::make_shared<MonsterInfo>();
  minion->AssetTypeId = row.id;
  if (row.speed) minion->Speed = *row.speed;
  if (row.health) minion->Health = *row.health;
  minion->HitOnHouse = row.hitOnHouse;
  Apply(*minion->CurrentAttackProperties, row.primary);
  if (row.projectile) {
    auto projectile = std::make_shared<AttackInfo>();
    projectile->AttackTypeId = AttackType::ATTACK_PROJECTILE;
    Apply(*projectile, {600, 600, {}, row.projectileForce, row.projectileDamage});
    projectile->Cooldown = 3000;
    minion->AttackProperties.push_back(projectile);
  }
  minion->LoadLevelsInfo(config);
  return minion;
}

}  // namespace

void DefaultInfo::SetDefaultInfo(InfoManager& infoManager) {
  const auto config = infoManager.ConfigurationRoot();
  if (!infoManager.BrotherInfo) infoManager.BrotherInfo = std::make_shared<PlayerInfo>();
  SetHero(*infoManager.BrotherInfo);
  std::vector<std::shared_ptr<TrapInfo>> traps;
  for (const auto& row : TRAPS) traps.push_back(MakeTrap(row, config));
  infoManager.AllTrapInfo.insert(infoManager.AllTrapInfo.end(), traps.begin(), traps.end());
  for (const auto& row : MINIONS) infoManager.AllMonsterInfo.push_back(MakeMinion(row, config));
}

}  // namespace vodurozarorezi::hedgewick::info
