// The home-screen step StoryboardHomescreenFinishNowButton: its work is the director's home-screen script.
#include "vodurozarorezi/hedgewick/tutorial/StoryboardHomescreenFinishNowButton.h"

#include "vodurozarorezi/hedgewick/tutorial/GameTutorial.h"

namespace vodurozarorezi::hedgewick::tutorial {

void StoryboardHomescreenFinishNowButton::StoryboardAction() {
  if (auto* director = GameTutorial::getInstance()) director->HomeFinishNowButton();
}

void StoryboardHomescreenFinishNowButton::EndStep() {
  if (auto* director = GameTutorial::getInstance()) director->Highlight().End();
}

}  // namespace vodurozarorezi::hedgewick::tutorial
