// For the tests of what comes after the first run's stage tutorial: a service change under
// which that tutorial ends as soon as it would start, marked done in the save, and the home
// screen follows (what the director does at its end).
#pragma once

#include "vodurozarorezi/hedgewick/app/Hedgewick.h"
#include "vodurozarorezi/hedgewick/app/LocalApp.h"

namespace app_test {

inline void SkipStageTutorial(vodurozarorezi::hedgewick::app::services::AppServices& s) {
  s.StartGameTutorial = [] {
    auto* root = vodurozarorezi::hedgewick::app::Hedgewick::getInstance();
    if (root == nullptr || !root->Settings) return;
    root->Settings->ShowGameTutorial = false;
    root->Services().Profile->Save();
    root->StageFinish();
  };
}

}  // namespace app_test
