/*
 * Makes Open return true by default, where gMock alone would return false for a bool.
 */
#include "support/services/MockLinkOpener.h"

namespace platform::services::fakes {

MockLinkOpener::MockLinkOpener() { ON_CALL(*this, Open).WillByDefault(::testing::Return(true)); }
MockLinkOpener::~MockLinkOpener() = default;

}  // namespace platform::services::fakes
