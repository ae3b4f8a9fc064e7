// The stats of one minion kind: experience, trap-energy reward and drop-rate factor.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "platform/codec/XmlDocument.h"
#include "vodurozarorezi/hedgewick/info/InfoBase.h"
#include "vodurozarorezi/hedgewick/info/MonsterLevelInfo.h"

namespace vodurozarorezi::hedgewick::info {

class MonsterInfo : public platform::codec::Record<MonsterInfo, InfoBase> {
 public:
  double Xp = std::numeric_limits<double>::quiet_NaN();
  std::int32_t EnergyReward = 5;
  double DropRateRatio = 1;
  // The kind's level rows, index = level - 1. Not a stored member: copies, saves and sends lack it.
  std::vector<std::shared_ptr<MonsterLevelInfo>> MonsterLevelsInfo;

  // Replaces the level rows with those of the configuration for this record's AssetTypeId.
  void LoadLevelsInfo(const platform::codec::XmlElement& configRoot);

  static void DeclareMembers(platform::codec::Members<MonsterInfo>& m);
};

}  // namespace vodurozarorezi::hedgewick::info
