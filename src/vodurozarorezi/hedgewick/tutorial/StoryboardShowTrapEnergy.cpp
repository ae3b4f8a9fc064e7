// The trap-energy step.
#include "vodurozarorezi/hedgewick/tutorial/StoryboardShowTrapEnergy.h"

#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/hedgewick/tutorial/GameTutorial.h"

namespace vodurozarorezi::hedgewick::tutorial {

// Points the tutorial arrow at the energy text in the bottom panel while the energy bar is the
// highlighted display. Bar and text are both required, and without either no highlight starts,
// though the tap handler is already set.
void StoryboardShowTrapEnergy::StoryboardAction() {
  auto* director = GameTutorial::getInstance();
  auto* stage = stages::Stage::getCurrentStage();
  if (!director) return;
  director->CallNextStoryboard = true;
  director->CallNextClick = [this](GameTutorial::Tap) { EndStep(); };
  auto hud = stage ? stage->Hud() : nullptr;
  auto panel = hud ? hud->BottomPanel() : nullptr;
  if (!panel || !panel->EnergyBar() || !panel->EnergyText()) return;
  auto bar = panel->EnergyBar()->BarSprite();
  auto text = panel->EnergyText()->TextSprite();
  if (!bar || !text) return;
  TutorialHighlight::Options options;
  // Anchored on the text, not the bar: a text at (200, 10) sized 60 by 20 gives (255, 20).
  options.anchor = TutorialHighlight::ToScreen(*text, {text->x + text->Width() - 5, text->y + text->Height() / 2});
  options.angleDeg = 45;
  std::vector<std::shared_ptr<platform::display::DisplayObject>> lifted{bar, text};
  // The icon is optional and joins the lifted displays only when it has one.
  if (auto icon = panel->EnergyIcon(); icon && icon->Display()) lifted.push_back(icon->Display());
  highlight.Start(director->Arrow(), bar, lifted, options);
}

void StoryboardShowTrapEnergy::EndStep() { highlight.End(); }

}  // namespace vodurozarorezi::hedgewick::tutorial
