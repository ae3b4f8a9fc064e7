// The home-screen step StoryboardHomescreenUpgradeButton: its work is the director's home-screen script.
#include "vodurozarorezi/hedgewick/tutorial/StoryboardHomescreenUpgradeButton.h"

#include "vodurozarorezi/hedgewick/tutorial/GameTutorial.h"

namespace vodurozarorezi::hedgewick::tutorial {

void StoryboardHomescreenUpgradeButton::StoryboardAction() {
  if (auto* director = GameTutorial::getInstance()) director->HomeUpgradeButton();
}

void StoryboardHomescreenUpgradeButton::EndStep() {
  if (auto* director = GameTutorial::getInstance()) director->Highlight().End();
}

}  // namespace vodurozarorezi::hedgewick::tutorial
