// Lifting, glowing and pointing at a control, and putting it back.
#include "vodurozarorezi/hedgewick/tutorial/TutorialHighlight.h"

#include <numbers>

#include "platform/display/DisplayObjectContainer.h"
#include "vodurozarorezi/hedgewick/tutorial/TutorialArrow.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::tutorial {

using platform::display::Point;

// Singles out one control by lifting objects onto the stage, glowing the control and aiming the
// arrow, then undoes it all in End. Start records just what it changed, so End restores no more
// than that. Controls are held weakly and may vanish meanwhile, but the arrow is a plain pointer
// and must live until End.
Point TutorialHighlight::ToScreen(const platform::display::DisplayObject& control, Point inParent) {
  if (auto* parent = control.Parent()) return parent->LocalToGlobal(inParent);
  return inParent;
}

void TutorialHighlight::Start(TutorialArrow* shownArrow, const std::shared_ptr<platform::display::DisplayObject>& shown,
                              const std::vector<std::shared_ptr<platform::display::DisplayObject>>& moved,
                              const Options& options) {
  // Restores an earlier highlight first, even when the new control is null, so its lifted objects
  // are not forgotten.
  End();
  if (!shown) return;
  active = true;
  arrow = shownArrow;
  control = shown;
  arrowPoint = options.anchor;
  if (arrow) {
    arrow->ShowArrow(arrowPoint, options.angleDeg * std::numbers::pi / 180, options.arrowRatio, false, options.sound);
  }
  lifted.clear();
  for (const auto& object : moved) {
    if (!object || !object->Parent()) continue;
    utils::Utils::SetObjectOnStage(object);
    lifted.push_back(object);
  }
  // Recorded only if the control was touchable, so End does not enable one that was already off.
  madeUntouchable = options.untouchable && shown->touchable;
  if (madeUntouchable) shown->touchable = false;
  glow = platform::display::BlurFilter::CreateGlow(0xFFFFFF, 1, 1, 0.5);
  shown->SetFilter(glow);
}

void TutorialHighlight::End() {
  if (!active) return;
  active = false;
  if (arrow) arrow->HideArrow();
  arrow = nullptr;
  // Put back in reverse order, so each object returns to the surroundings it was taken from.
  for (auto it = lifted.rbegin(); it != lifted.rend(); ++it) {
    if (auto object = it->lock()) utils::Utils::SetObjectOnStageBack(object);
  }
  lifted.clear();
  if (auto shown = control.lock()) {
    if (madeUntouchable) shown->touchable = true;
    // A filter set by other code in the meantime is left alone.
    if (shown->Filter() == glow) shown->SetFilter(nullptr);
  }
  madeUntouchable = false;
  if (glow) glow->Dispose();
  glow = nullptr;
  control.reset();
}

}  // namespace vodurozarorezi::hedgewick::tutorial
