// The scripted native dialogs.
#include "support/services/FakeNativeDialogs.h"

namespace platform::services::fakes {

namespace {
// Only a stored int counts. A std::size_t or long has another type, so it gives the fallback just
// as missing data does.
int IndexOr(const std::any& data, int fallback) {
  const auto* i = std::any_cast<int>(&data);
  return i != nullptr ? *i : fallback;
}
}  // namespace

int FakeNativeDialogs::ShowAlert(const std::string& title, const std::string& message,
                                 const std::vector<std::string>& buttons) {
  // Alerts and pickers draw from one counter, so an alert followed by a picker get ids 1 and 2.
  // The callback captures the same id that is returned, which lets the caller match the answer to
  // its dialog.
  int id = nextId++;
  std::vector<std::string> args{title, message};
  // The buttons follow the two fixed texts, so in the logged call args[2] is the first button.
  args.insert(args.end(), buttons.begin(), buttons.end());
  script.Record("ShowAlert", std::move(args));
  script.Deliver(script.Next("ShowAlert"),
                 [this, id](const std::any& data) {
                   DispatchEventWith(NativeDialogEvent::DIALOG_CLOSED, false, DialogAnswer{id, IndexOr(data, 0)});
                 },
                 {});
  return id;
}

int FakeNativeDialogs::ShowPicker(const std::string& title, const std::vector<std::string>& items, int selectedIndex,
                                  const std::string& cancelLabel, display::Point anchor) {
  int id = nextId++;
  // Five fixed values come first, so the items start at args[5]. The anchor coordinates are logged
  // as text through std::to_string.
  std::vector<std::string> args{title, cancelLabel, std::to_string(selectedIndex), std::to_string(anchor.x),
                                std::to_string(anchor.y)};
  args.insert(args.end(), items.begin(), items.end());
  script.Record("ShowPicker", std::move(args));
  script.Deliver(
      script.Next("ShowPicker"),
      [this, id, selectedIndex](const std::any& data) {
        // The index is passed on without a range check against items. With no data, a picker
        // opened at selectedIndex 2 answers 2.
        DispatchEventWith(NativeDialogEvent::PICKER_SELECTED, false, DialogAnswer{id, IndexOr(data, selectedIndex)});
      },
      [this, id](const std::any&) {
        // A cancelled picker carries index -1, which cannot be mistaken for the first item, 0.
        DispatchEventWith(NativeDialogEvent::PICKER_CANCELLED, false, DialogAnswer{id, -1});
      });
  return id;
}

}  // namespace platform::services::fakes
