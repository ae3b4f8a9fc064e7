/*
 * Sets default answers for the three bool queries through ON_CALL; a test can override them, and
 * no call is required.
 */
#include "support/services/MockRatePrompt.h"

namespace platform::services::fakes {

MockRatePrompt::MockRatePrompt() {
  using ::testing::Return;
  ON_CALL(*this, IsSupported()).WillByDefault(Return(true));
  ON_CALL(*this, ConditionsMet()).WillByDefault(Return(true));
  ON_CALL(*this, CurrentVersionRated()).WillByDefault(Return(false));
}
MockRatePrompt::~MockRatePrompt() = default;

}  // namespace platform::services::fakes
