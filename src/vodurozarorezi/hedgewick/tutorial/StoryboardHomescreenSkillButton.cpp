// The home-screen step StoryboardHomescreenSkillButton: its work is the director's home-screen script.
#include "vodurozarorezi/hedgewick/tutorial/StoryboardHomescreenSkillButton.h"

#include "vodurozarorezi/hedgewick/tutorial/GameTutorial.h"

namespace vodurozarorezi::hedgewick::tutorial {

void StoryboardHomescreenSkillButton::StoryboardAction() {
  if (auto* director = GameTutorial::getInstance()) director->HomeSkillButton();
}

void StoryboardHomescreenSkillButton::EndStep() {
  if (auto* director = GameTutorial::getInstance()) director->Highlight().End();
}

}  // namespace vodurozarorezi::hedgewick::tutorial
