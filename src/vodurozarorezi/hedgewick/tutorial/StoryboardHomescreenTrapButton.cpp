// The home-screen step StoryboardHomescreenTrapButton: its work is the director's home-screen script.
#include "vodurozarorezi/hedgewick/tutorial/StoryboardHomescreenTrapButton.h"

#include "vodurozarorezi/hedgewick/tutorial/GameTutorial.h"

namespace vodurozarorezi::hedgewick::tutorial {

void StoryboardHomescreenTrapButton::StoryboardAction() {
  if (auto* director = GameTutorial::getInstance()) director->HomeTrapButton();
}

void StoryboardHomescreenTrapButton::EndStep() {
  if (auto* director = GameTutorial::getInstance()) director->Highlight().End();
}

}  // namespace vodurozarorezi::hedgewick::tutorial
