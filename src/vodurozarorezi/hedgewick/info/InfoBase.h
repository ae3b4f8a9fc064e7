// The stats of one unit: level, health, pace, kind id, its attacks and the house damage on arrival.
// A new record has exactly one attack, which is also the current one.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "vodurozarorezi/hedgewick/info/AttackInfo.h"

namespace vodurozarorezi::hedgewick::info {

class InfoBase : public platform::codec::Record<InfoBase> {
 public:
  InfoBase() : CurrentAttackProperties(std::make_shared<AttackInfo>()), AttackProperties{CurrentAttackProperties} {}

  double Level = 1;
  double Health = std::numeric_limits<double>::quiet_NaN();
  double MaxHealth = std::numeric_limits<double>::quiet_NaN();
  double Speed = std::numeric_limits<double>::quiet_NaN();
  std::int32_t AssetTypeId = 0;
  std::shared_ptr<AttackInfo> CurrentAttackProperties;
  std::vector<std::shared_ptr<AttackInfo>> AttackProperties;
  std::int32_t HitOnHouse = 1;

  // The first attack of AttackProperties, in list order, of that kind; null when none has it.
  std::shared_ptr<AttackInfo> GetAttackPropertiesById(std::int32_t id) const;

  static void DeclareMembers(platform::codec::Members<InfoBase>& m);
};

}  // namespace vodurozarorezi::hedgewick::info
