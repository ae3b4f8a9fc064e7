// The stats of one minion kind: experience, trap-energy reward and drop-rate factor.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "vodurozarorezi/hedgewick/info/InfoBase.h"

namespace vodurozarorezi::hedgewick::info {

class MonsterInfo : public platform::codec::Record<MonsterInfo, InfoBase> {
 public:
  double Xp = std::numeric_limits<double>::quiet_NaN();
  std::int32_t EnergyReward = 5;
  double DropRateRatio = 1;

  static void DeclareMembers(platform::codec::Members<MonsterInfo>& m);
};

}  // namespace vodurozarorezi::hedgewick::info
