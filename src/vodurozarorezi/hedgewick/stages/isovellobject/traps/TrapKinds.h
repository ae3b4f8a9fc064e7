// The nine trap kinds, type ids 500 to 508, as data.
#pragma once

#include <cstdint>
#include <vector>

#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapKind.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {

class TrapKinds {
 public:
  static constexpr std::int32_t FIRST_ID = 500;
  static constexpr std::int32_t LAST_ID = 508;

  // Every kind, in type-id order.
  static const std::vector<TrapKind>& All();
  // The kind of that type id, or null.
  static const TrapKind* Find(std::int32_t typeId);
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
