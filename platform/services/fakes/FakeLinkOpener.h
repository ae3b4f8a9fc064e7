// Scripted link opener for tests: records each link and answers `opens`.
#pragma once

#include "platform/services/ILinkOpener.h"
#include "platform/services/fakes/Script.h"

namespace platform::services::fakes {

class FakeLinkOpener : public ILinkOpener {
 public:
  explicit FakeLinkOpener(AnswerQueue& queue) : script(queue) {}

  bool Open(const std::string& url) override {
    script.Record("Open", {url});
    return opens;
  }

  bool opens = true;
  Script script;
};

}  // namespace platform::services::fakes
