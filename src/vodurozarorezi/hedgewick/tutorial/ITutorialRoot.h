// What the tutorial director needs of the application's root: its events ("stage_before_started"
// comes through it), the display stage and the pop-up layer, the offline match and its end, the
// save's settings and its storage, the tutorial files, and the device's scale.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "vodurozarorezi/hedgewick/settings/GameSettings.h"

namespace vodurozarorezi::hedgewick::tutorial {

class ITutorialRoot {
 public:
  virtual ~ITutorialRoot() = default;

  // The root's own dispatcher: the root re-sends the stage's "stage_before_started" from it.
  virtual platform::core::EventDispatcher* Events() = 0;
  // The whole display (null before the root is on it) and the pop-up layer above the screens.
  virtual platform::display::Stage* DisplayStage() = 0;
  virtual platform::display::DisplayObjectContainer* PopupLayer() = 0;
  // The offline match, and its end once the closing cloud covers the screen.
  virtual void StartGame(bool online) = 0;
  virtual void StageFinish() = 0;
  virtual std::shared_ptr<settings::GameSettings> Settings() = 0;
  virtual void SaveProfile() = 0;
  // The tutorial bundle's factory (null while its files are not loaded); LoadTutorialFiles loads
  // them when they are missing and then calls loaded; DisposeTutorialFiles frees them.
  virtual std::shared_ptr<platform::skeleton::SkeletonFactory> TutorialFactory() = 0;
  virtual void LoadTutorialFiles(std::function<void()> loaded) = 0;
  virtual void DisposeTutorialFiles() = 0;
  // Registers a sound of the tutorial files under an id (false when the file is not loaded).
  virtual bool RegisterTutorialSound(const std::string& id, const std::string& path) = 0;
  virtual double DeviceScale() = 0;
};

}  // namespace vodurozarorezi::hedgewick::tutorial
