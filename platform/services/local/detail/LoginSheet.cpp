// Lays out the login sheet from the bottom of the layer, like a phone's sheet.
#include "platform/services/local/detail/LoginSheet.h"

#include <algorithm>

#include "platform/display/Quad.h"
#include "platform/services/local/detail/OverlayWidgets.h"

namespace platform::services::local {

// Builds a sheet on the bottom edge of the layer, with a shade behind it: a title, a grid of known
// names, a field for a new name and a cancel button. Taps go straight to the given actions, and
// the sheet does not close itself. Typed characters come in through Type and Backspace, which
// change the typed name and redraw it with ShowTyped.
LoginSheet::LoginSheet(double w, double h, const std::vector<std::string>& names, Actions actions) {
  name = "login_sheet";
  AddChild(MakeShade(w, h));
  double sheetH = std::min(h - 20, 560.0);
  double sheetW = std::min(w - 40, 760.0);
  auto sheet = MakePanel(sheetW, sheetH);
  sheet->x = (w - sheetW) / 2;
  sheet->y = h - sheetH;
  AddChild(sheet);
  auto bar = std::make_shared<display::Quad>(sheetW - 6, 64, 0x3B5998);
  bar->x = bar->y = 3;
  sheet->AddChild(bar);
  auto title = MakeLabel(sheetW - 40, 64, "Log in", 32, 0xFFFFFF);
  title->x = 20;
  title->y = 3;
  sheet->AddChild(title);
  auto hint = MakeLabel(sheetW - 40, 36, "Choose who is playing, or type a new name", 20);
  hint->x = 20;
  hint->y = 76;
  sheet->AddChild(hint);

  double listTop = 120;
  double listBottom = sheetH - 150;
  int perRow = 2;
  double gap = 14;
  double bw = (sheetW - 40 - gap) / perRow;
  double bh = 52;
  // The last row needs no gap below it, so one gap is added to the space before dividing. A 560
  // high sheet gives 304 / 66, cut to 4 rows or 8 names; a sheet too short for the list gives 0.
  // Names beyond that get no button.
  int fit = std::max(0, static_cast<int>((listBottom - listTop + gap) / (bh + gap))) * perRow;
  int n = std::min(static_cast<int>(names.size()), fit);
  for (int i = 0; i < n; ++i) {
    // Hands back the index into names. The callback is copied because actions ends with the
    // constructor.
    auto button = MakeButton("identity" + std::to_string(i), names[i], bw, bh, [pick = actions.pick, i] { pick(i); });
    button->x = 20 + (i % perRow) * (bw + gap);
    button->y = listTop + (i / perRow) * (bh + gap);
    sheet->AddChild(button);
  }

  double rowY = sheetH - 142;
  auto field = std::make_shared<display::Quad>(sheetW - 260, 56, 0xFFFFFF);
  field->x = 20;
  field->y = rowY;
  sheet->AddChild(field);
  entry = MakeLabel(sheetW - 280, 56, "", 24, OverlayColors::TEXT, display::HAlign::Left);
  entry->name = "entry";
  entry->x = 30;
  entry->y = rowY;
  sheet->AddChild(entry);
  auto create = MakeButton("create", "New", 200, 56, [this, create = actions.create] {
    // Reads the name at the moment of the tap; an empty one does nothing.
    if (!typed.empty()) create(typed);
  });
  create->x = sheetW - 220;
  create->y = rowY;
  sheet->AddChild(create);
  auto cancel = MakeButton("cancel", "Cancel", sheetW - 40, 56, actions.cancel, OverlayColors::MUTED);
  cancel->x = 20;
  cancel->y = sheetH - 72;
  sheet->AddChild(cancel);
  ShowTyped();
}

void LoginSheet::Type(char c) {
  // Bytes outside ASCII are refused whether char is signed or not: they are either negative or
  // above 126.
  if (c < 32 || c > 126 || typed.size() >= MAX_NAME) return;
  // With no leading space allowed, a name of spaces alone cannot be typed.
  if (c == ' ' && typed.empty()) return;
  typed += c;
  ShowTyped();
}

void LoginSheet::Backspace() {
  if (!typed.empty()) typed.pop_back();
  ShowTyped();
}

void LoginSheet::ShowTyped() {
  // The hint and the trailing underscore are display only and do not enter typed.
  entry->SetText(typed.empty() ? std::string("Name...") : typed + "_");
  entry->SetColor(typed.empty() ? OverlayColors::MUTED : OverlayColors::TEXT);
}

}  // namespace platform::services::local
