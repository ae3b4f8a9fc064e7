// Lays out the picker: rows shrink so that every item fits the layer.
#include "platform/services/local/detail/PickerPanel.h"

#include <algorithm>

#include "platform/services/local/detail/OverlayWidgets.h"

namespace platform::services::local {

// Builds a modal list in a centred box, sized from the number of items: title on top, one button
// per item, cancel at the bottom. A tap reports the item's index or the cancel through the
// callbacks; the panel neither changes the marked item nor closes itself.
PickerPanel::PickerPanel(double layerWidth, double layerHeight, const std::string& title,
                         const std::vector<std::string>& items, int selectedIndex, const std::string& cancelLabel,
                         std::function<void(int)> onPick, std::function<void()> onCancel) {
  name = "picker";
  AddChild(MakeShade(layerWidth, layerHeight));
  int n = static_cast<int>(items.size());
  double w = std::min(520.0, layerWidth - 40);
  double chrome = 70 + 76;  // title above, cancel below
  // In a layer 640 high, 12 items share 454 and get about 37.8 each, while 5 items stop at the
  // limit of 50. The max keeps an empty list from dividing by zero.
  double row = std::clamp((layerHeight - 40 - chrome) / std::max(1, n), 20.0, 50.0);
  double h = std::min(layerHeight - 20, chrome + row * n);
  auto box = MakeCenteredPanel(layerWidth, layerHeight, w, h);
  AddChild(box);
  auto titleLabel = MakeLabel(w - 40, 50, title, 28);
  titleLabel->x = 20;
  titleLabel->y = 12;
  box->AddChild(titleLabel);
  for (int i = 0; i < n; ++i) {
    // An index outside the list, such as -1, marks no item.
    auto color = i == selectedIndex ? OverlayColors::SELECTED : OverlayColors::BUTTON;
    auto item = MakeButton(
        "item" + std::to_string(i), items[i], w - 40, row - 6, [onPick, i] { onPick(i); }, color);
    item->x = 20;
    item->y = 70 + i * row;
    box->AddChild(item);
  }
  auto cancel = MakeButton("cancel", cancelLabel, w - 40, 56, onCancel, OverlayColors::MUTED);
  cancel->x = 20;
  cancel->y = h - 56 - 12;
  box->AddChild(cancel);
}

}  // namespace platform::services::local
