// One entry of the drop table: the drop kind's type id (0 for nothing) and its weight before the
// minion's ratio.
#pragma once

#include <cstdint>

namespace vodurozarorezi::hedgewick::stages::drops {

class DropItem {
 public:
  static constexpr std::int32_t NOTHING = 0;

  DropItem(std::int32_t id, std::int32_t odds) : AssetId(id), Odds(odds) {}

  std::int32_t AssetId;
  std::int32_t Odds;
};

}  // namespace vodurozarorezi::hedgewick::stages::drops
