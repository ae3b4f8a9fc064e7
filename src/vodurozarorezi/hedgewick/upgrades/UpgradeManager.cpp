// Stats at level and year.
#include "vodurozarorezi/hedgewick/upgrades/UpgradeManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/NumberConversion.h"
#include "vodurozarorezi/hedgewick/info/AttackType.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"

namespace vodurozarorezi::hedgewick::upgrades {

namespace {

std::weak_ptr<const IUpgradeConditions> conditions;

// The lock keeps the conditions object alive for the call; once its owner is gone, this reads as
// no tutorial and RunningYear as 0.
bool TutorialPending() {
  const auto c = conditions.lock();
  return c && c->IsGameTutorialPending();
}

std::int32_t RunningYear() {
  const auto c = conditions.lock();
  return c ? c->CurrentYear() : 0;
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give -3.
double Round(double value) { return std::floor(value + 0.5); }

// A configuration value that is no number counts as 0.
double Value(double value) { return std::isnan(value) ? 0 : value; }

std::int32_t ToInt(double value) { return platform::core::ToInt32(value); }

// The row index for a level: the level clamped to 1..rows, minus one.
template <class Row>
std::size_t RowIndex(const std::vector<std::shared_ptr<Row>>& rows, std::uint32_t level) {
  // The rows must not be empty, since std::clamp is undefined when its upper bound is below 1.
  // With 5 rows, levels 0, 3 and 9 give indexes 0, 2 and 4.
  return static_cast<std::size_t>(std::clamp<std::uint64_t>(level, 1, rows.size()) - 1);
}

template <class Row>
double ClampedLevel(const std::vector<std::shared_ptr<Row>>& rows, std::uint32_t level) {
  // Without rows there is no upper limit: level 7 stays 7, while a table of 5 rows reports it as
  // 5. Level 0 becomes 1 either way.
  if (rows.empty()) return std::max<std::uint32_t>(level, 1);
  return static_cast<double>(RowIndex(rows, level) + 1);
}

std::shared_ptr<info::AttackInfo> Attack(const info::InfoBase& record, std::size_t index) {
  return index < record.AttackProperties.size() ? record.AttackProperties[index] : nullptr;
}

// A column replaces the record's value only when it is above 0. Zero and NaN both fail that test,
// so the built-in value stays.
void ApplyTrapRow(info::TrapInfo& trap, const info::TrapLevelInfo& row) {
  const auto primary = Attack(trap, 0);
  if (row.Attack > 0 && primary) primary->Damage = row.Attack;
  if (row.Range > 0 && primary) {
    if (primary->OverwriteRangeFollow) {
      primary->FollowDistance = row.Range;
    } else {
      // The comparison has to come before AttackRange is overwritten. With range and trigger both
      // 100, a row range of 150 moves both; a trigger of 80 stays 80.
      if (primary->AttackRange == primary->TriggerAttackDistance) primary->TriggerAttackDistance = row.Range;
      primary->AttackRange = row.Range;
    }
  }
  if (row.Cooldown > 0 && primary) primary->Cooldown = row.Cooldown;
  if (row.Health > 0) trap.Health = row.Health;
}

void ApplyMonsterRow(info::MonsterInfo& minion, const info::MonsterLevelInfo& row) {
  const auto primary = Attack(minion, 0);
  if (row.EnergyReward > 0) minion.EnergyReward = row.EnergyReward;
  if (row.Attack > 0 && primary) primary->Damage = row.Attack;
  if (row.Speed > 0) minion.Speed = row.Speed;
  if (row.Health > 0) minion.Health = row.Health;
  // Cooldowns find their attack by type, while damage and range go to slot 0, so the order of the
  // attack list matters only for the latter.
  if (row.Cooldown > 0)
    if (auto a = minion.GetAttackPropertiesById(info::AttackType::ATTACK_PRIMARY)) a->Cooldown = row.Cooldown;
  if (row.ProjectileCooldown > 0)
    if (auto a = minion.GetAttackPropertiesById(info::AttackType::ATTACK_PROJECTILE))
      a->Cooldown = row.ProjectileCooldown;
  if (row.Range > 0 && primary) {
    primary->AttackRange = row.Range;
    primary->TriggerAttackDistance = row.Range;
  }
  // Unlike the columns above, Xp is taken even when it is 0 or NaN, so a row without it clears the
  // record's Xp.
  minion.Xp = Value(row.Xp);
}

void ScaleByYear(info::MonsterInfo& minion, std::int32_t year) {
  const auto factor = UpgradeManager::GetYearFactor(year);
  // In year 3 (m 2.3, a 80) a health of 100 becomes 80 + 230 = 310. Damage is multiplied but gets
  // no addend.
  minion.Health = factor.a + Round(minion.Health * factor.m);
  if (const auto primary = Attack(minion, 0)) primary->Damage = Round(primary->Damage * factor.m);
  // A smaller pace is faster. The NaN test is needed because std::max would return MIN_PACE for
  // NaN and turn an unset pace into the fastest one.
  if (!std::isnan(minion.Speed)) minion.Speed = std::max(UpgradeManager::MIN_PACE, minion.Speed - 0.8 * factor.m);
}

}  // namespace

void UpgradeManager::SetConditions(std::weak_ptr<const IUpgradeConditions> value) { conditions = std::move(value); }

UpgradeManager::YearFactor UpgradeManager::GetYearFactor(std::int32_t year) {
  static constexpr YearFactor FACTORS[] = {{1.7, 40},  {2.3, 80},  {2.7, 120}, {3, 160}, {3.3, 200},
                                           {3.8, 240}, {4.2, 280}, {5, 320},   {6, 360}};
  if (year <= 1) return {1, 0};
  // Year 2 reads entry 0 and year 10 entry 8, the last; year 25 reads entry 8 too.
  // LAST_SCALED_YEAR must change together with the table's length.
  return FACTORS[std::min(year, LAST_SCALED_YEAR) - 2];
}

std::shared_ptr<info::PlayerInfo> UpgradeManager::GetPlayerInfoForAttributes(
    const std::shared_ptr<attributes::PlayerAttributes>& attributes) {
  const auto* tables = info::InfoManager::getInstance();
  if (!tables) return nullptr;
  auto hero = tables->GetPlayerInfo();
  if (!hero) return nullptr;
  hero->Attributes = attributes;
  const auto& rows = tables->AllPlayerLevelInfo;
  // Leaving here keeps the record's own stats, and RowIndex below needs at least one row.
  if (rows.empty()) return hero;
  const std::uint32_t level = TutorialPending() ? 2 : (attributes ? attributes->Level : 1);
  const auto& row = *rows[RowIndex(rows, level)];
  // The hero takes the row's values as they are, zeros included, unlike traps and minions, which
  // keep their own value for a zero column.
  hero->Health = Value(row.Health);
  hero->Energy = ToInt(row.Energy);
  if (const auto primary = Attack(*hero, 0)) {
    primary->AttackRange = primary->TriggerAttackDistance = Value(row.Range);
    primary->Damage = Value(row.Attack);
    primary->Cooldown = Value(row.AttackCooldown);
  }
  if (const auto secondary = Attack(*hero, 1)) {
    secondary->Damage = Value(row.Attack) * 1.5;
    secondary->Cooldown = Value(row.AttackCooldown);
  }
  hero->Speed = Value(row.Speed);
  return hero;
}

std::shared_ptr<info::TrapInfo> UpgradeManager::GetTrapInfoAtLvl(std::uint32_t trapId, std::uint32_t lvl) {
  const auto* tables = info::InfoManager::getInstance();
  // A larger id would turn negative in the cast to the tables' signed id.
  if (!tables || trapId > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) return nullptr;
  // This record is only read for its level rows; the changes go to the copy from the second call,
  // so the shared tables stay as loaded.
  const auto builtIn = tables->GetTrapInfoById(static_cast<std::int32_t>(trapId), false);
  auto trap = tables->GetTrapInfoById(static_cast<std::int32_t>(trapId));
  if (!builtIn || !trap) return nullptr;
  const auto& rows = builtIn->TrapLevelsInfo;
  trap->Level = ClampedLevel(rows, lvl);
  if (!rows.empty()) ApplyTrapRow(*trap, *rows[RowIndex(rows, lvl)]);
  return trap;
}

std::shared_ptr<info::MonsterInfo> UpgradeManager::GetMonsterInfoAtLvl(std::uint32_t monsterId, std::uint32_t lvl) {
  const auto* tables = info::InfoManager::getInstance();
  if (!tables || monsterId > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) return nullptr;
  const auto builtIn = tables->GetMonsterInfoById(static_cast<std::int32_t>(monsterId), false);
  auto minion = tables->GetMonsterInfoById(static_cast<std::int32_t>(monsterId));
  if (!builtIn || !minion) return nullptr;
  const auto& rows = builtIn->MonsterLevelsInfo;
  minion->Level = ClampedLevel(rows, lvl);
  if (!rows.empty()) ApplyMonsterRow(*minion, *rows[RowIndex(rows, lvl)]);
  // Halving comes before the year's scaling, so the addend is not halved: in year 2, health 100
  // becomes 50, then 40 + 85 = 125, where the reverse order would give 105.
  if (TutorialPending()) {
    minion->Health = Round(minion->Health / 2);
    minion->Xp = Round(minion->Xp / 2);
  }
  const std::int32_t year = RunningYear();
  if (year > 1) ScaleByYear(*minion, year);
  return minion;
}

}  // namespace vodurozarorezi::hedgewick::upgrades
