// One owned trap and its level.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"

namespace vodurozarorezi::hedgewick::attributes {

class TrapAttributes : public platform::codec::Record<TrapAttributes> {
 public:
  std::uint32_t TrapId = 0;
  std::uint32_t TrapLvl = 0;

  static void DeclareMembers(platform::codec::Members<TrapAttributes>& m);
};

}  // namespace vodurozarorezi::hedgewick::attributes
