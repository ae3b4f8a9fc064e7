// The nine trap kinds' behaviour, type ids TRAP_SPIKEWALL to TRAP_TNTMINE of AssetTypeList, as
// data (their numbers are info/DefaultInfo.cpp's trap rows).
#pragma once

#include <cstdint>
#include <vector>

#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapKind.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {

class TrapKinds {
 public:
  static constexpr std::int32_t FIRST_ID = info::AssetTypeList::TRAP_SPIKEWALL;
  static constexpr std::int32_t LAST_ID = info::AssetTypeList::TRAP_TNTMINE;

  // Every kind, in type-id order.
  static const std::vector<TrapKind>& All();
  // The kind of that type id, or null.
  static const TrapKind* Find(std::int32_t typeId);
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
