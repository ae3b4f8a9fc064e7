// A link opener that only records: expectations on the links; each opens unless a test says not.
#pragma once

#include <gmock/gmock.h>

#include "platform/services/ILinkOpener.h"

namespace platform::services::fakes {

class MockLinkOpener : public ILinkOpener {
 public:
  MockLinkOpener();
  ~MockLinkOpener() override;

  MOCK_METHOD(bool, Open, (const std::string& url), (override));
};

}  // namespace platform::services::fakes
