// One entry of the drop table: the drop kind's type id in decimal ("0" for nothing) and its
// weight before the minion's ratio.
#pragma once

#include <cstdint>
#include <string>

namespace vodurozarorezi::hedgewick::stages::drops {

class DropItem {
 public:
  static inline const std::string NOTHING = "0";

  DropItem(std::string id, std::int32_t odds) : AssetId(std::move(id)), Odds(odds) {}

  std::string AssetId;
  std::int32_t Odds;
};

}  // namespace vodurozarorezi::hedgewick::stages::drops
