// The home-screen step StoryboardHomescreenTrapIcon: its work is the director's home-screen script.
#include "vodurozarorezi/hedgewick/tutorial/StoryboardHomescreenTrapIcon.h"

#include "vodurozarorezi/hedgewick/tutorial/GameTutorial.h"

namespace vodurozarorezi::hedgewick::tutorial {

void StoryboardHomescreenTrapIcon::StoryboardAction() {
  if (auto* director = GameTutorial::getInstance()) director->HomeTrapIcon();
}

void StoryboardHomescreenTrapIcon::EndStep() {
  if (auto* director = GameTutorial::getInstance()) director->Highlight().End();
}

}  // namespace vodurozarorezi::hedgewick::tutorial
