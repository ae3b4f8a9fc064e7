// The kind tags of the sortable displays (their Type field).
#pragma once

#include <cstdint>

namespace vodurozarorezi::isoengine {

class IsoDisplayObjectType {
 public:
  static constexpr std::int32_t IMAGE = 0;
  static constexpr std::int32_t SPRITE = 1;
};

}  // namespace vodurozarorezi::isoengine
