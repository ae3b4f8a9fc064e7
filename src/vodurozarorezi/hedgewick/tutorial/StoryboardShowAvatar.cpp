// The teammate-avatar step.
#include "vodurozarorezi/hedgewick/tutorial/StoryboardShowAvatar.h"

#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/hedgewick/tutorial/GameTutorial.h"

namespace vodurozarorezi::hedgewick::tutorial {

// Points the tutorial arrow at the teammate's avatar in the HUD and lifts the avatar with its name
// and level texts. The tap handler is installed on the director before the HUD is looked up, so it
// is in place even when there is no avatar to highlight.
void StoryboardShowAvatar::StoryboardAction() {
  auto* director = GameTutorial::getInstance();
  auto* stage = stages::Stage::getCurrentStage();
  if (!director) return;
  director->CallNextStoryboard = true;
  // The handler captures this step, so the step must stay alive while the director holds it.
  director->CallNextClick = [this](GameTutorial::Tap) { EndStep(); };
  auto hud = stage ? stage->Hud() : nullptr;
  auto avatar = hud ? hud->PlayerAvatar() : nullptr;
  if (!avatar) return;
  avatar->SetVisible(true);
  auto display = avatar->AvatarBone() ? avatar->AvatarBone()->Display() : nullptr;
  if (!display) return;
  TutorialHighlight::Options options;
  // For a display at (100, 40) with height 34, the point converted is (95, 60).
  options.anchor = TutorialHighlight::ToScreen(*display, {display->x - 5, display->y + display->Height() / 1.7});
  options.angleDeg = -120;
  std::vector<std::shared_ptr<platform::display::DisplayObject>> lifted{display};
  for (const auto& text : {avatar->PlayerName(), avatar->PlayerLvl()})
    if (text && text->TextSprite()) lifted.push_back(text->TextSprite());
  highlight.Start(director->Arrow(), display, lifted, options);
}

void StoryboardShowAvatar::EndStep() { highlight.End(); }

}  // namespace vodurozarorezi::hedgewick::tutorial
