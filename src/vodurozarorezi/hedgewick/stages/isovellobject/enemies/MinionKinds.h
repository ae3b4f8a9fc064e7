// The seventeen minion kinds, type ids 1000 to 1016, as data.
#pragma once

#include <cstdint>
#include <vector>

#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/MinionKind.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies {

class MinionKinds {
 public:
  static constexpr std::int32_t FIRST_ID = 1000;
  static constexpr std::int32_t LAST_ID = 1016;

  // Every kind, in type-id order.
  static const std::vector<MinionKind>& All();
  // The kind of that type id, or null.
  static const MinionKind* Find(std::int32_t typeId);
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies
