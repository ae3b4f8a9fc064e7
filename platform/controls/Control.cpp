// Control sizing, styling and validation.
#include "platform/controls/Control.h"

#include <algorithm>

#include "platform/controls/Theme.h"
#include "platform/runtime/RuntimeEvents.h"

namespace platform::controls {

Control::Control() {
  AddEventListener(runtime::FrameEvent::ENTER_FRAME, [this](core::Event&) { Validate(); });
}

void Control::SetSize(double width, double height) {
  explicitWidth = std::max(0.0, width);
  explicitHeight = std::max(0.0, height);
  Invalidate();
}

void Control::SetWidth(double value) { SetSize(value, explicitHeight); }
void Control::SetHeight(double value) { SetSize(explicitWidth, value); }

void Control::Validate() {
  if (IsDisposed()) return;
  if (!styled) {
    styled = true;
    if (auto theme = Theme::Current()) {
      theme->Apply(Kind(), *this);
      if (!styleName.empty()) theme->Apply(styleName, *this);
    }
    invalid = true;
  }
  if (!invalid) return;
  invalid = false;
  Draw();
}

display::Rectangle Control::BoundsIn(const display::Matrix& toSpace) const {
  display::Point corners[] = {toSpace.TransformPoint({0, 0}), toSpace.TransformPoint({explicitWidth, 0}),
                              toSpace.TransformPoint({0, explicitHeight}),
                              toSpace.TransformPoint({explicitWidth, explicitHeight})};
  double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const auto& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace platform::controls
