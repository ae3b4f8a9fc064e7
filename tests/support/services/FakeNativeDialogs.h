// Scripted native dialogs for tests. "ShowAlert" success data: the int button pressed (default
// 0). "ShowPicker" success data: the int index picked (default the selected one); failure: the
// picker was cancelled.
#pragma once

#include "platform/services/INativeDialogs.h"
#include "support/services/Script.h"

namespace platform::services::fakes {

class FakeNativeDialogs : public INativeDialogs {
 public:
  explicit FakeNativeDialogs(AnswerQueue& queue) : script(queue) {}

  bool IsSupported() const override { return supported; }
  int ShowAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons) override;
  int ShowPicker(const std::string& title, const std::vector<std::string>& items, int selectedIndex,
                 const std::string& cancelLabel, display::Point anchor) override;

  bool supported = true;
  Script script;

 private:
  int nextId = 1;
};

}  // namespace platform::services::fakes
