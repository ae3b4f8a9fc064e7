// Native modal dialogs: an alert with buttons and a picker of one item from a list.
#pragma once

#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Point.h"

namespace platform::services {

// The params of every dialog event: which dialog (the id Show* returned) and the button pressed
// or item picked (-1 on cancel).
struct DialogAnswer {
  int dialogId = 0;
  int index = -1;
  bool operator==(const DialogAnswer&) const = default;
};

struct NativeDialogEvent {
  static inline const std::string DIALOG_CLOSED = "native_dialog_closed";
  static inline const std::string PICKER_SELECTED = "native_picker_selected";
  static inline const std::string PICKER_CANCELLED = "native_picker_cancelled";
};

class INativeDialogs : public core::EventDispatcher {
 public:
  virtual bool IsSupported() const = 0;
  // Both return the id that the dialog's answer carries.
  virtual int ShowAlert(const std::string& title, const std::string& message,
                        const std::vector<std::string>& buttons) = 0;
  // anchor: where the picker points from, in device pixels (platforms that float it).
  virtual int ShowPicker(const std::string& title, const std::vector<std::string>& items, int selectedIndex,
                         const std::string& cancelLabel, display::Point anchor) = 0;
};

}  // namespace platform::services
