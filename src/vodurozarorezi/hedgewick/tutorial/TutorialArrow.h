// The tutorial's pointing arrow ("ArrowBottomOrange"): drawn pointing down with its tip at its
// origin, turned to the angle asked, at a screen point or over a tile of the running stage's map,
// with an optional shadow and an optional notification sound (two plays, then "complete").
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Point.h"
#include "vodurozarorezi/armature/ArmatureBase.h"

namespace vodurozarorezi::hedgewick::tutorial {

class TutorialArrow : public armature::ArmatureBase {
 public:
  static inline const std::string COMPLETE = "complete";
  static inline const std::string ARROW_SOUND = "assets/sounds/Arrow_Notification.mp3";
  static inline const std::string PLAY = "Play";
  static constexpr int SOUNDED_LOOPS = 2;

  // stageWidth: the display stage's logical width; deviceScale: the device's scale.
  TutorialArrow(std::shared_ptr<platform::skeleton::Armature> arrowArmature, double stageWidth, double deviceScale);
  ~TutorialArrow() override;

  double arrowScale = 1;
  // Where the arrow goes when no stage runs: the top of the whole display (above the pop-ups).
  std::function<platform::display::DisplayObjectContainer*()> TopContainer;

  // Turns the tile indices in `tile` into the arrow's screen point in place, then shows the arrow
  // there with its shadow and without sound. Without a running stage nothing is shown.
  void ShowArrowAtTile(platform::display::Point& tile, double rotation = 0,
                       std::optional<platform::display::Point> padding = std::nullopt);
  // rotation in radians.
  void ShowArrow(platform::display::Point point, double rotation = 0, double arrowScaleRatio = 1,
                 bool showShadow = false, bool playSound = false);
  void PlayArrowSound();
  void HideArrow();
  bool IsShown() const;
  void Dispose() override;

 private:
  void StopListening();
  bool disposed = false;
  bool sounding = false;
};

}  // namespace vodurozarorezi::hedgewick::tutorial
