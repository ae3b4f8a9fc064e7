// Shows and closes the dialog and picker overlays.
#include "platform/services/local/LocalNativeDialogs.h"

#include <algorithm>

#include "platform/services/local/detail/DialogPanel.h"
#include "platform/services/local/detail/PickerPanel.h"

namespace platform::services::local {

// Shows alerts and pickers as panels on the shared overlay and reports the player's answer as an
// event. Each dialog gets a new id, which its callbacks pass to Close. Close finds the entry by
// that id, removes the panel and queues the answer, so the open list always matches what is still
// waiting.
LocalNativeDialogs::LocalNativeDialogs(std::shared_ptr<OverlayLayer> o, AnswerQueue& q)
    : LocalService(q), overlay(std::move(o)) {}

LocalNativeDialogs::~LocalNativeDialogs() {
  // The panels' callbacks capture this, and the shared overlay may outlive it, so unanswered
  // dialogs are taken down without an event.
  for (auto& d : open) overlay->Hide(d.panel);
}

int LocalNativeDialogs::Add(std::shared_ptr<display::DisplayObject> panel, int id) {
  overlay->Show(panel);
  open.push_back(OpenDialog{id, std::move(panel)});
  return id;
}

void LocalNativeDialogs::Close(int id, const std::string& type, int index) {
  auto it = std::find_if(open.begin(), open.end(), [id](const OpenDialog& d) { return d.id == id; });
  if (it == open.end()) return;  // answered already
  overlay->Hide(it->panel);
  // Removing the entry is what limits a dialog to one answer: a second press finds no such id and
  // returns above.
  open.erase(it);
  Later(0, [this, type, id, index] { DispatchEventWith(type, false, DialogAnswer{id, index}); });
}

int LocalNativeDialogs::ShowAlert(const std::string& title, const std::string& message,
                                  const std::vector<std::string>& buttons) {
  auto labels = buttons.empty() ? std::vector<std::string>{"OK"} : buttons;
  // The id is taken before the panel is built because the callback has to capture it.
  int id = nextId++;
  return Add(std::make_shared<DialogPanel>(overlay->Width(), overlay->Height(), title, message, labels,
                                           [this, id](int i) { Close(id, NativeDialogEvent::DIALOG_CLOSED, i); }),
             id);
}

int LocalNativeDialogs::ShowPicker(const std::string& title, const std::vector<std::string>& items, int selectedIndex,
                                   const std::string& cancelLabel, display::Point) {
  // The overlay centres the picker; the anchor only matters where pickers float beside a control.
  int id = nextId++;
  // Both ways out end in Close, so a picker gives either a selection or a cancel with index -1,
  // never both.
  return Add(std::make_shared<PickerPanel>(
                 overlay->Width(), overlay->Height(), title, items, selectedIndex, cancelLabel,
                 [this, id](int i) { Close(id, NativeDialogEvent::PICKER_SELECTED, i); },
                 [this, id] { Close(id, NativeDialogEvent::PICKER_CANCELLED, -1); }),
             id);
}

}  // namespace platform::services::local
