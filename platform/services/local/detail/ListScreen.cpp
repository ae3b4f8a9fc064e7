// Lays out the list; rows that do not fit the screen are left out.
#include "platform/services/local/detail/ListScreen.h"

#include "platform/display/Quad.h"
#include "platform/services/local/detail/OverlayWidgets.h"

namespace platform::services::local {

// Builds a full-screen list once, from the rows it is given: a background, a title bar with a
// close button, then one label per row from the top down. There is no scrolling and no later
// update, so new content needs a new screen.
ListScreen::ListScreen(double w, double h, const std::string& title, const std::vector<std::string>& rows,
                       std::function<void()> onClose) {
  name = "list_screen";
  AddChild(std::make_shared<display::Quad>(w, h, 0x1E2A38));
  auto bar = std::make_shared<display::Quad>(w, 80, 0x2E7D32);
  AddChild(bar);
  auto titleLabel = MakeLabel(w - 200, 80, title, 34, 0xFFFFFF, display::HAlign::Left);
  titleLabel->x = 30;
  AddChild(titleLabel);
  auto close = MakeButton("close", "Close", 140, 56, std::move(onClose), 0x455A64);
  close->x = w - 160;
  close->y = 12;
  AddChild(close);
  double rowH = 44;
  // Counts whole rows only. With h = 640 it is 540 / 44, cut to 12, and the last row ends at 624.
  // A height under 144 leaves no row at all.
  int fit = static_cast<int>((h - 100) / rowH);
  for (int i = 0; i < static_cast<int>(rows.size()) && i < fit; ++i) {
    auto row = MakeLabel(w - 60, rowH, rows[i], 24, 0xFFFFFF, display::HAlign::Left);
    row->name = "row" + std::to_string(i);
    row->x = 30;
    row->y = 96 + i * rowH;
    AddChild(row);
  }
  if (rows.empty()) {
    auto none = MakeLabel(w - 60, rowH, "Nothing here yet", 24, 0x9EA7B3);
    none->x = 30;
    none->y = 96;
    AddChild(none);
  }
}

}  // namespace platform::services::local
