// Every change of map in a match runs through CreateTransition, under the cloud: the game is
// frozen, the heroes may walk home, the cloud comes in with the next season's titles, the
// caller's work runs and the next season is loaded and set up, then the cloud clears and the
// stage is handed back to play. The flow runs on the cloud's events, the bundle's load and
// delayed calls; CreateTransition returns at once. A flow whose stage is gone stops.
#pragma once

#include <functional>
#include <memory>

#include "vodurozarorezi/hedgewick/stages/stagemap/StageMapBase.h"
#include "vodurozarorezi/hedgewick/stages/transitions/ITransitionStage.h"

namespace vodurozarorezi::hedgewick::stages::transitions {

class StageMapSeasonTransition {
 public:
  // The camera's move to the house and the music's fade (ms).
  static constexpr double ZOOM_TO_HOUSE_MS = 2000;
  // The wait for a steady frame rate under the cloud, at most (s).
  static constexpr double STEADY_WAIT_S = 5;
  // From the barrier to the cloud opening: first entry, other uses (s).
  static constexpr double OPEN_DELAY_FIRST_S = 1;
  static constexpr double OPEN_DELAY_S = 0.5;
  static constexpr std::uint32_t GENERIC_TOP_COLOR = 0x96DEF9;
  static constexpr std::uint32_t GENERIC_BOTTOM_COLOR = 0x3C819A;

  static void CreateTransition(const std::weak_ptr<ITransitionStage>& stage,
                               std::shared_ptr<stagemap::StageMapBase> nextStageMap, bool alreadyInCorrectMap = false,
                               bool broAnimation = true, std::function<void()> callWhenCloudIn = nullptr,
                               bool stopInCloud = false, bool cameraOnHouse = true);
};

}  // namespace vodurozarorezi::hedgewick::stages::transitions
