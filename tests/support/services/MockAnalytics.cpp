/*
 * Makes IsSupported return true through ON_CALL, which sets a default without expecting a call.
 */
#include "support/services/MockAnalytics.h"

namespace platform::services::fakes {

MockAnalytics::MockAnalytics() { ON_CALL(*this, IsSupported()).WillByDefault(::testing::Return(true)); }
MockAnalytics::~MockAnalytics() = default;

}  // namespace platform::services::fakes
