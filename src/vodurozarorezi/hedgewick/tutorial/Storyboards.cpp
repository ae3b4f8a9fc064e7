// The step list.
#include "vodurozarorezi/hedgewick/tutorial/Storyboards.h"

namespace vodurozarorezi::hedgewick::tutorial {

// Keeps the script's steps in the order added and ignores null ones.
void Storyboards::Add(std::shared_ptr<StoryboardBase> storyboard) {
  if (storyboard) list.push_back(std::move(storyboard));
}

void Storyboards::Dispose() {
  // Moved out first, so a step's Dispose finds the list empty.
  auto steps = std::move(list);
  list.clear();
  for (auto& step : steps) step->Dispose();
}

}  // namespace vodurozarorezi::hedgewick::tutorial
