// The ordered steps of the running tutorial script.
#pragma once

#include <memory>
#include <vector>

#include "vodurozarorezi/hedgewick/tutorial/StoryboardBase.h"

namespace vodurozarorezi::hedgewick::tutorial {

class Storyboards {
 public:
  void Add(std::shared_ptr<StoryboardBase> storyboard);
  const std::vector<std::shared_ptr<StoryboardBase>>& TutorialStoryboards() const { return list; }
  // Disposes every step and empties the list.
  void Dispose();

 private:
  std::vector<std::shared_ptr<StoryboardBase>> list;
};

}  // namespace vodurozarorezi::hedgewick::tutorial
