// Taps on the home screen's controls as a player makes them: at the middle of the control's
// display on the stage.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <typeinfo>

#include "harness/Harness.h"
#include "vodurozarorezi/hedgewick/app/Hedgewick.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/FacebookLoginAdvert.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/FreeCoinsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/Homescreen.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/spinwheel/SpinWheel.h"

namespace app_test {

inline vodurozarorezi::hedgewick::interfaces::homescreen::Homescreen* HomeOf(
    vodurozarorezi::hedgewick::app::Hedgewick& root) {
  return dynamic_cast<vodurozarorezi::hedgewick::interfaces::homescreen::Homescreen*>(root.HomeScreenMain.get());
}

// Taps the middle of a display on the stage; false when it is not there.
inline bool TapDisplay(harness::Harness& h, const std::shared_ptr<platform::display::DisplayObject>& display) {
  if (!display || display->Base() == nullptr) return false;
  const auto bounds = display->GetBounds(display->Base());
  if (std::getenv("HW_TAP_DEBUG")) {
    auto hit = display->Base()->HitTest({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
    std::string chain;
    for (auto* o = hit.get(); o; o = o->Parent())
      chain += "<" + o->name + ":" + typeid(*o).name() + (o->touchable ? "" : "!") + (o == display.get() ? "*" : "");
    ADD_FAILURE() << bounds.x << "," << bounds.y << " " << bounds.width << "x" << bounds.height << " hit " << chain;
  }
  h.Tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
  return true;
}

inline bool TapSinglePlayer(harness::Harness& h, vodurozarorezi::hedgewick::app::Hedgewick& root) {
  auto* home = HomeOf(root);
  if (!home || !home->SinglePlayerButton()) {
    ADD_FAILURE() << "no home screen or no single-player button";
    return false;
  }
  if (home->Frozen()) ADD_FAILURE() << "the home screen is frozen under a pop-up";
  return TapDisplay(h, home->SinglePlayerButton()->display);
}

}  // namespace app_test
