// Control sizing, styling and validation.
#include "platform/controls/Control.h"

#include <algorithm>

#include "platform/controls/Theme.h"
#include "platform/core/FrameEvent.h"

namespace platform::controls {

// Keeps a control's explicit size and lays it out when invalid, on each frame event or a direct
// Validate call.
Control::Control() {
  AddEventListener(core::FrameEvent::ENTER_FRAME, [this](core::Event&) { Validate(); });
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
    // Set even when there is no theme, so one installed later is not applied to this control.
    styled = true;
    if (auto theme = Theme::Current()) {
      theme->Apply(Kind(), *this);
      // Applied after the kind's style, so its settings win.
      if (!styleName.empty()) theme->Apply(styleName, *this);
    }
    invalid = true;
  }
  if (!invalid) return;
  // Cleared before Draw, so an Invalidate made during Draw holds for the next validation.
  invalid = false;
  Draw();
}

display::Rectangle Control::BoundsIn(const display::Matrix& toSpace) const {
  return toSpace.TransformRect(display::Rectangle{0, 0, explicitWidth, explicitHeight});
}

}  // namespace platform::controls
