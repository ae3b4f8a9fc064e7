// Reading the level tables as the upgrade panels do: a row by index (none outside the table) and
// the text of an upgrade's duration.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

class UpgradeRows {
 public:
  template <class Row>
  static std::shared_ptr<Row> At(const std::vector<std::shared_ptr<Row>>& rows, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < rows.size() ? rows[static_cast<std::size_t>(index)]
                                                                       : nullptr;
  }
  // The time-left text of now + the duration, or the zero text when that is empty.
  static std::string DurationText(double durationMs);
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
