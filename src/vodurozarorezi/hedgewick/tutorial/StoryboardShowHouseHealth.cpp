// The house-health step.
#include "vodurozarorezi/hedgewick/tutorial/StoryboardShowHouseHealth.h"

#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/hedgewick/tutorial/GameTutorial.h"

namespace vodurozarorezi::hedgewick::tutorial {

// Points the tutorial arrow at the house health display in the HUD and lifts it together with its
// text. The tap handler goes in before the display is looked up, so a tap is still handled when
// there is nothing to highlight.
void StoryboardShowHouseHealth::StoryboardAction() {
  auto* director = GameTutorial::getInstance();
  auto* stage = stages::Stage::getCurrentStage();
  if (!director) return;
  director->CallNextStoryboard = true;
  director->CallNextClick = [this](GameTutorial::Tap) { EndStep(); };
  auto hud = stage ? stage->Hud() : nullptr;
  auto bone = hud ? hud->HouseHealth() : nullptr;
  auto display = bone ? bone->Display() : nullptr;
  if (!display) return;
  TutorialHighlight::Options options;
  // A display at (20, 10) with height 51 gives the point (15, 40) before conversion.
  options.anchor = TutorialHighlight::ToScreen(*display, {display->x - 5, display->y + display->Height() / 1.7});
  options.angleDeg = -120;
  std::vector<std::shared_ptr<platform::display::DisplayObject>> lifted{display};
  // The text is optional: without it the display is lifted alone.
  if (hud->HouseHealthText() && hud->HouseHealthText()->TextSprite())
    lifted.push_back(hud->HouseHealthText()->TextSprite());
  highlight.Start(director->Arrow(), display, lifted, options);
}

void StoryboardShowHouseHealth::EndStep() { highlight.End(); }

}  // namespace vodurozarorezi::hedgewick::tutorial
