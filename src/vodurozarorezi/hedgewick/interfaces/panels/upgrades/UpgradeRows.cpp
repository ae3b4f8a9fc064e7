// The duration text of the upgrade panels.
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradeRows.h"

#include "platform/core/Clock.h"
#include "vodurozarorezi/utils/TimeString.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

std::string UpgradeRows::DurationText(double durationMs) {
  const auto text = utils::TimeString::GetTimeLeftString(platform::core::Clock::Current().DateMs() + durationMs);
  return text && !text->empty() ? *text : utils::TimeString::GetNullTimeLeftString();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
