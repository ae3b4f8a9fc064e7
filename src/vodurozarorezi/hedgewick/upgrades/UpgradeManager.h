// The stats a unit fights with: a fresh copy of the built-in record of the game tables with its
// configuration level row laid over it; minions are also halved in the first-run tutorial and
// scaled by the running stage's year. Levels are clamped to the rows that exist, so a level from
// outside (the other player, a save made under another configuration) never indexes past a table.
#pragma once

#include <cstdint>
#include <memory>

#include "vodurozarorezi/hedgewick/attributes/PlayerAttributes.h"
#include "vodurozarorezi/hedgewick/info/MonsterInfo.h"
#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"
#include "vodurozarorezi/hedgewick/info/TrapInfo.h"
#include "vodurozarorezi/hedgewick/upgrades/IUpgradeConditions.h"

namespace vodurozarorezi::hedgewick::upgrades {

class UpgradeManager {
 public:
  // A minion's pace (ms per map point) never drops below this after the year's reduction.
  static constexpr double MIN_PACE = 1;
  // Years from this one on keep its factors.
  static constexpr std::int32_t LAST_SCALED_YEAR = 10;

  // The tutorial flag and the year come from here (held weakly; none means no tutorial and no
  // running stage). The tables are InfoManager::getInstance().
  static void SetConditions(std::weak_ptr<const IUpgradeConditions> conditions);

  // The hero at the attributes' skill level (level 2 while the tutorial is pending). Null only
  // without game tables.
  static std::shared_ptr<info::PlayerInfo> GetPlayerInfoForAttributes(
      const std::shared_ptr<attributes::PlayerAttributes>& attributes);
  // Null for a kind the tables do not have.
  static std::shared_ptr<info::TrapInfo> GetTrapInfoAtLvl(std::uint32_t trapId, std::uint32_t lvl);
  static std::shared_ptr<info::MonsterInfo> GetMonsterInfoAtLvl(std::uint32_t monsterId, std::uint32_t lvl);

  // The year's health factor m and addend a (m 1 and a 0 for year 1 and before).
  struct YearFactor {
    double m;
    double a;
  };
  static YearFactor GetYearFactor(std::int32_t year);
};

}  // namespace vodurozarorezi::hedgewick::upgrades
