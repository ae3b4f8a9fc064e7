// Draws the house ad: a sky, a hill and the hero's house, the caption and the countdown.
#include "platform/services/local/detail/HouseAdPanel.h"

#include <array>

#include "platform/display/Quad.h"
#include "platform/display/Shape.h"
#include "platform/services/local/detail/OverlayWidgets.h"

namespace platform::services::local {

// Builds the ad from back to front: the picture, two lines of text, then a badge, the countdown
// and the close button stacked on the same 64 by 64 corner. The constructor ends in SetRemaining,
// which needs the countdown and the button to exist already and picks which of the two shows.
// Nothing here measures time; the panel only displays the seconds it is handed.
HouseAdPanel::HouseAdPanel(double w, double h, const std::string& caption, int seconds, std::function<void()> onClose) {
  name = "house_ad";
  DrawPicture(w, h);
  auto title = MakeLabel(w - 80, 70, "HEDGEWICK", 56, 0xFFFFFF);
  title->x = 40;
  title->y = 30;
  AddChild(title);
  auto line = MakeLabel(w - 80, 40, caption, 24, 0xFFF4C2);
  line->x = 40;
  line->y = 100;
  AddChild(line);
  auto badge = std::make_shared<display::Quad>(64, 64, 0x22262E);
  badge->alpha = 0.7;
  badge->x = w - 84;
  badge->y = 20;
  AddChild(badge);
  countdown = MakeLabel(64, 64, "", 32, 0xFFFFFF);
  countdown->name = "countdown";
  countdown->x = w - 84;
  countdown->y = 20;
  AddChild(countdown);
  close = MakeButton("close", "X", 64, 64, std::move(onClose), 0xC0392B);
  close->x = w - 84;
  close->y = 20;
  AddChild(close);
  SetRemaining(seconds);
}

void HouseAdPanel::DrawPicture(double w, double h) {
  auto sky = std::make_shared<display::Quad>(w, h, 0x6FB7E9);
  sky->SetVertexColor(2, 0xCDEBFA);
  sky->SetVertexColor(3, 0xCDEBFA);
  AddChild(sky);
  auto art = std::make_shared<display::Shape>();
  art->DrawEllipse(w * 0.5, h * 1.15, w * 0.75, h * 0.5, 0x5DAE4B);
  double hx = w * 0.5;
  // The house stands on this line and has a fixed size; only its position follows the layer. With
  // h = 600 the base is 432, the walls start at 282 and the roof tip is at 172.
  double base = h * 0.72;
  art->DrawRect(hx - 110, base - 150, 220, 150, 0xE8C07D);
  std::array<display::Point, 3> roof{display::Point{hx - 140, base - 150}, display::Point{hx + 140, base - 150},
                                     display::Point{hx, base - 260}};
  art->DrawPolygon(roof, 0xB5442E);
  art->DrawRect(hx - 28, base - 90, 56, 90, 0x6B4226);
  art->DrawRect(hx - 90, base - 120, 44, 40, 0xFFF4C2);
  art->DrawRect(hx + 46, base - 120, 44, 40, 0xFFF4C2);
  art->DrawEllipse(w * 0.82, h * 0.25, 46, 46, 0xFFD84D);
  art->touchable = true;
  AddChild(art);
}

void HouseAdPanel::SetRemaining(int seconds) {
  // Negative input counts as 0, so one of the two widgets is visible whatever is passed: -3 shows
  // the close button.
  remaining = seconds < 0 ? 0 : seconds;
  countdown->SetText(std::to_string(remaining));
  countdown->visible = remaining > 0;
  close->visible = remaining == 0;
}

}  // namespace platform::services::local
