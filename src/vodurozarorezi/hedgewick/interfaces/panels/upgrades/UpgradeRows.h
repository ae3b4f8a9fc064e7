// Reading the level tables as the upgrade panels do: a row by index (none outside the table), the
// text of an upgrade's duration, and the footer of a panel under its attributes (the upgrade
// button or the message that stands in for it, and the duration rows).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/armature/ArmatureButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"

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

  // What stands in for the upgrade button: the experience level the next row requires, or the top
  // level reached when there is no next row; empty while the button can be used (always while an
  // upgrade runs, whose button finishes it).
  static std::string BlockedMessage(bool hasNextRow, std::int32_t requiredXpLevel, bool upgrading);
  // A message hides the button and shows in "CannotUpgradeLabel" (kept in warning); the duration
  // rows show only while a next level can start.
  static void ShowFooter(platform::skeleton::Armature& content, const std::string& message, bool duration,
                         armature::ArmatureButton* button, std::unique_ptr<utils::BoneTitle>& warning,
                         utils::BoneTitle* durationTitle, utils::BoneTitle* durationText);
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
