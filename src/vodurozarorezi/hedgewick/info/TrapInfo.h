// The stats of one trap kind, with the trap energy one placement costs.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "vodurozarorezi/hedgewick/info/InfoBase.h"

namespace vodurozarorezi::hedgewick::info {

class TrapInfo : public platform::codec::Record<TrapInfo, InfoBase> {
 public:
  std::uint32_t EnergyCost = 15;

  static void DeclareMembers(platform::codec::Members<TrapInfo>& m);
};

}  // namespace vodurozarorezi::hedgewick::info
