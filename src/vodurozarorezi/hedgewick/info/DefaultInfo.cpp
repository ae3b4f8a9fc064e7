// The built-in unit stats: the hero's, and a row of numbers per trap and minion kind.
#include "vodurozarorezi/hedgewick/info/DefaultInfo.h"

#include <optional>

#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/info/AttackType.h"

namespace vodurozarorezi::hedgewick::info {

namespace {

using Ids = AssetTypeList;

// The built-in numbers of a trap kind: its cost, stats and first attack (type primary unless
// said). What a trap kind does with them (layers, sounds, switches) is its behaviour row in
// stages/isovellobject/traps/TrapKinds.cpp. The configuration file's level rows override these
// (LoadLevelsInfo) and the upgrades give them at a level (upgrades/UpgradeManager.cpp).
struct TrapRow {
  std::uint32_t id = 0;
  std::uint32_t energyCost = 0;
  std::optional<double> health = std::nullopt;
  std::optional<double> speed = std::nullopt;
  std::int32_t attackType = AttackType::ATTACK_PRIMARY;
  double trigger = 0;
  double reach = 0;
  double follow = 0;
  bool allTargets = false;
  double cooldown = 0;
  double damage = 0;
};

// In the order of the tables' trap list.
const TrapRow TRAPS[] = {
    {.id = Ids::TRAP_SPIKE,
     .energyCost = 12,
     .trigger = 60,
     .reach = 80,
     .allTargets = true,
     .cooldown = 4000,
     .damage = 10},
    {.id = Ids::TRAP_SPIKEWALL,
     .energyCost = 10,
     .health = 50,
     .trigger = 80,
     .reach = 80,
     .allTargets = true,
     .cooldown = 4000,
     .damage = 10},
    {.id = Ids::TRAP_DARTTHROWER,
     .energyCost = 15,
     .trigger = 140,
     .reach = 140,
     .allTargets = true,
     .cooldown = 6000,
     .damage = 10},
    {.id = Ids::TRAP_SCARECROW,
     .energyCost = 12,
     .health = 50,
     .trigger = 100,
     .reach = 100,
     .follow = 300,
     .cooldown = 1000,
     .damage = 10},
    {.id = Ids::TRAP_DYNAMITE,
     .energyCost = 7,
     .trigger = 250,
     .reach = 250,
     .allTargets = true,
     .cooldown = 15000,
     .damage = 30},
    {.id = Ids::TRAP_DOG,
     .energyCost = 20,
     .speed = 4,
     .trigger = 150,
     .reach = 150,
     .follow = 500,
     .cooldown = 1000,
     .damage = 10},
    {.id = Ids::TRAP_CANNON,
     .energyCost = 35,
     .attackType = AttackType::ATTACK_PROJECTILE,
     .trigger = 600,
     .reach = 600,
     .allTargets = true,
     .cooldown = 15000,
     .damage = 30},
    {.id = Ids::TRAP_BALLISTA, .energyCost = 35, .trigger = 500, .reach = 500, .cooldown = 10000, .damage = 10},
    {.id = Ids::TRAP_TNTMINE,
     .energyCost = 20,
     .trigger = 125,
     .reach = 500,
     .allTargets = true,
     .cooldown = 1000,
     .damage = 30},
};

// One attack's numbers of a minion kind; what is not given keeps the record's default.
struct MinionAttack {
  std::optional<double> trigger = std::nullopt;
  std::optional<double> reach = std::nullopt;
  std::optional<double> follow = std::nullopt;
  std::optional<double> force = std::nullopt;
  std::optional<double> damage = std::nullopt;
};

// The built-in numbers of a minion kind: speed, health, its first attack, an optional thrown
// attack (kind 2: trigger and reach 600, cooldown 3000) and the house health it takes on
// arrival. What a minion kind does with them (sounds, size, switches) is its behaviour row in
// stages/isovellobject/enemies/MinionKinds.cpp. The configuration file's level rows override these
// (LoadLevelsInfo) and the upgrades give them at a level (upgrades/UpgradeManager.cpp).
struct MinionRow {
  std::uint32_t id = 0;
  std::optional<double> speed = std::nullopt;
  std::optional<double> health = std::nullopt;
  MinionAttack primary = {};
  bool projectile = false;
  std::optional<double> projectileForce = std::nullopt;
  std::optional<double> projectileDamage = std::nullopt;
  std::int32_t hitOnHouse = 1;
};

// The first attack of most kinds: knock-back 100, damage 15.
constexpr MinionAttack PUSH15 = {.force = 100, .damage = 15};
// A boss takes this much of the house's health when it arrives.
constexpr std::int32_t BOSS_HIT_ON_HOUSE = 10;

// In the order of the tables' minion list.
const MinionRow MINIONS[] = {
    {.id = Ids::MONSTER_BLOB, .speed = 15, .health = 60, .primary = {.force = 100, .damage = 10}},
    {.id = Ids::MONSTER_BIGFOOT, .speed = 12, .health = 35, .primary = PUSH15},
    {.id = Ids::MONSTER_RABBIT, .speed = 7, .health = 15, .primary = PUSH15},
    {.id = Ids::MONSTER_TURTLE, .speed = 12, .health = 25, .primary = PUSH15},
    {.id = Ids::MONSTER_CHIMP,
     .speed = 12,
     .health = 25,
     .primary = {.trigger = 100, .reach = 100, .force = 100, .damage = 15},
     .projectile = true,
     .projectileForce = 100,
     .projectileDamage = 15},
    {.id = Ids::MONSTER_FOX, .speed = 6, .health = 25, .primary = PUSH15},
    {.id = Ids::MONSTER_BUG, .speed = 10, .health = 25, .primary = PUSH15},
    {.id = Ids::MONSTER_PLANT, .speed = 10, .health = 25, .primary = PUSH15, .hitOnHouse = BOSS_HIT_ON_HOUSE},
    {.id = Ids::MONSTER_PIG, .speed = 10, .health = 25, .primary = PUSH15},
    {.id = Ids::MONSTER_PUMPKIN, .speed = 10, .health = 25, .primary = PUSH15},
    {.id = Ids::MONSTER_GOBLIN, .speed = 10, .health = 25, .primary = PUSH15},
    {.id = Ids::MONSTER_SNOWMAN,
     .speed = 10,
     .health = 25,
     .primary = {.trigger = 100, .reach = 100, .force = 100, .damage = 15},
     .projectile = true,
     .projectileForce = 100,
     .projectileDamage = 15},
    {.id = Ids::MONSTER_SNOWBEAR, .speed = 10, .health = 25, .primary = PUSH15},
    {.id = Ids::MONSTER_PENGUIN,
     .speed = 10,
     .health = 25,
     .primary = {.trigger = 100, .reach = 200, .force = 100, .damage = 15}},
    {.id = Ids::MONSTER_YETI,
     .speed = 10,
     .health = 25,
     .primary = {.trigger = 150, .reach = 150, .follow = 400, .force = 100, .damage = 15},
     .hitOnHouse = BOSS_HIT_ON_HOUSE},
    {.id = Ids::MONSTER_DRAGON,
     .primary = {.trigger = 150, .reach = 150},
     .projectile = true,
     .hitOnHouse = BOSS_HIT_ON_HOUSE},
    {.id = Ids::MONSTER_SNAIL, .primary = {.trigger = 75, .reach = 75, .force = 100}, .hitOnHouse = BOSS_HIT_ON_HOUSE},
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
  attack.OverwriteRangeFollow = row.id == Ids::TRAP_DOG;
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
