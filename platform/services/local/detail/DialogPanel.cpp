// Lays out the alert box in the middle of the layer.
#include "platform/services/local/detail/DialogPanel.h"

#include <algorithm>

#include "platform/services/local/detail/OverlayWidgets.h"

namespace platform::services::local {

DialogPanel::DialogPanel(double layerWidth, double layerHeight, const std::string& title, const std::string& message,
                         const std::vector<std::string>& buttons, std::function<void(int)> onButton) {
  name = "dialog";
  // Added before the box so that it lies beneath it.
  AddChild(MakeShade(layerWidth, layerHeight));
  double w = std::min(620.0, layerWidth - 40);
  double h = std::min(320.0, layerHeight - 40);
  auto box = MakeCenteredPanel(layerWidth, layerHeight, w, h);
  AddChild(box);
  auto titleLabel = MakeLabel(w - 40, 50, title, 30);
  titleLabel->x = 20;
  titleLabel->y = 16;
  box->AddChild(titleLabel);
  // In a box 320 high the message spans 72 to 222, clear of the buttons, which start at 244.
  auto messageLabel = MakeLabel(w - 40, h - 170, message, 20);
  messageLabel->x = 20;
  messageLabel->y = 72;
  box->AddChild(messageLabel);
  int n = static_cast<int>(buttons.size());
  double gap = 16;
  // Gaps go between the buttons and at both ends. With w = 620 and two buttons each is (620 - 48)
  // / 2 = 286 wide, at x 16 and 318. The max avoids dividing by zero when there are no buttons.
  double bw = (w - gap * (n + 1)) / std::max(1, n);
  for (int i = 0; i < n; ++i) {
    auto button = MakeButton("button" + std::to_string(i), buttons[i], bw, 60, [onButton, i] { onButton(i); });
    button->x = gap + i * (bw + gap);
    button->y = h - 60 - gap;
    box->AddChild(button);
  }
}

}  // namespace platform::services::local
