// The stats of one trap kind, with the trap energy one placement costs.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "platform/codec/XmlDocument.h"
#include "vodurozarorezi/hedgewick/info/InfoBase.h"
#include "vodurozarorezi/hedgewick/info/TrapLevelInfo.h"

namespace vodurozarorezi::hedgewick::info {

class TrapInfo : public platform::codec::Record<TrapInfo, InfoBase> {
 public:
  std::uint32_t EnergyCost = 15;
  // The kind's level rows, index = level - 1. Not a stored member: copies, saves and sends lack it.
  std::vector<std::shared_ptr<TrapLevelInfo>> TrapLevelsInfo;

  // Replaces the level rows with those of the configuration for this record's AssetTypeId.
  void LoadLevelsInfo(const platform::codec::XmlElement& configRoot);

  static void DeclareMembers(platform::codec::Members<TrapInfo>& m);
};

}  // namespace vodurozarorezi::hedgewick::info
