// What the season transition needs of the match: what the cloud it drives needs (ICloudStage:
// touchability, the season map, the tutorial flag, the view and the heroes), the flags, the year,
// the swap and set-up of the season map under the cloud, the start of play, and the stage's
// "stage_finish". The stage implements it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/StageMapBase.h"
#include "vodurozarorezi/hedgewick/stages/transitions/ICloudStage.h"

namespace vodurozarorezi::hedgewick::stages::transitions {

class ITransitionStage : public ICloudStage {
 public:
  virtual void SetGameStarted(bool value) = 0;
  virtual void SetMapChanging(bool value) = 0;
  virtual std::int32_t CurrentYear() const = 0;
  virtual std::vector<std::shared_ptr<info::PlayerInfo>> AllPlayersInfo() const = 0;

  // Disposes the season map on screen and builds the one of the stage's season and year.
  virtual void SetCurrentStageMap() = 0;
  // Has the bundle load the current season map now; `loaded` runs once it is in.
  virtual void LoadCurrentMap(std::function<void()> loaded) = 0;
  // Puts the loaded season on screen with its heroes, minimap and waves, time frozen.
  virtual void SetCurrentMap() = 0;
  // Play begins as the cloud opens; then the stage is ready once it has gone.
  virtual void StageInCloudReady() = 0;
  virtual void StageReady() = 0;
  // The stage's own "stage_finish".
  virtual void SendStageFinish() = 0;
  // Online, once the season map is loaded: waits for every player (at most 20 s); `passed`
  // runs when all are ready (at once alone), `failed` with the warning's language key when
  // nobody answered in time or the players' versions differ (the stage then ends).
  virtual void AwaitAllPlayers(std::function<void()> passed, std::function<void(const std::string&)> failed) {
    (void)failed;
    passed();
  }
};

}  // namespace vodurozarorezi::hedgewick::stages::transitions
