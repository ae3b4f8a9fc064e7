// The highlight of a control that a tutorial step explains: the arrow at an anchor beside it,
// the control and its text sprites lifted to the top of the display (above the overlay, the
// characters and every pop-up), optionally made untouchable, with a white glow; End puts all of
// it back as it was.
#pragma once

#include <memory>
#include <vector>

#include "platform/display/BlurFilter.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"

namespace vodurozarorezi::hedgewick::tutorial {

class TutorialArrow;

class TutorialHighlight {
 public:
  static constexpr double ARROW_RATIO = 0.75;

  struct Options {
    // The arrow's point on the screen (ToScreen of an anchor in a parent's coordinates).
    platform::display::Point anchor{0, 0};
    double angleDeg = 0;
    double arrowRatio = ARROW_RATIO;
    bool untouchable = false;
    bool sound = false;
  };

  // control: the object the glow goes on; lifted: the control and what moves up with it.
  void Start(TutorialArrow* arrow, const std::shared_ptr<platform::display::DisplayObject>& control,
             const std::vector<std::shared_ptr<platform::display::DisplayObject>>& lifted, const Options& options);
  void End();
  bool Active() const { return active; }
  // The screen point of the anchor of the last Start.
  const platform::display::Point& ArrowPoint() const { return arrowPoint; }

  // An anchor in the parent's coordinates converted to the screen.
  static platform::display::Point ToScreen(const platform::display::DisplayObject& control,
                                           platform::display::Point inParent);

 private:
  TutorialArrow* arrow = nullptr;
  std::weak_ptr<platform::display::DisplayObject> control;
  std::vector<std::weak_ptr<platform::display::DisplayObject>> lifted;
  std::shared_ptr<platform::display::BlurFilter> glow;
  platform::display::Point arrowPoint{0, 0};
  bool madeUntouchable = false;
  bool active = false;
};

}  // namespace vodurozarorezi::hedgewick::tutorial
