// Native dialogs of the app: the alert and the picker as modal overlays. Each answers once, when
// the player presses a button or picks an item; several dialogs stack, the newest on top.
#pragma once

#include <memory>
#include <vector>

#include "platform/services/INativeDialogs.h"
#include "platform/services/local/OverlayLayer.h"
#include "platform/services/local/detail/LocalService.h"

namespace platform::services::local {

class LocalNativeDialogs : public INativeDialogs, public LocalService {
 public:
  explicit LocalNativeDialogs(std::shared_ptr<OverlayLayer> overlay, AnswerQueue& queue = AnswerQueue::Main());
  ~LocalNativeDialogs() override;

  bool IsSupported() const override { return OnDevice(); }
  // Without buttons the alert has one "OK".
  int ShowAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons) override;
  // A selected index outside the items marks none.
  int ShowPicker(const std::string& title, const std::vector<std::string>& items, int selectedIndex,
                 const std::string& cancelLabel, display::Point anchor) override;

  struct OpenDialog {
    int id;
    std::shared_ptr<display::DisplayObject> panel;
  };
  // The dialogs on screen, oldest first.
  const std::vector<OpenDialog>& Open() const { return open; }

 private:
  int Add(std::shared_ptr<display::DisplayObject> panel, int id);
  void Close(int id, const std::string& type, int index);

  std::shared_ptr<OverlayLayer> overlay;
  std::vector<OpenDialog> open;
  int nextId = 1;
};

}  // namespace platform::services::local
