// The root as the tutorial director sees it: read from the root at each call, so the director
// follows whatever stage, settings and bundle the root holds at that moment.
#pragma once

#include "vodurozarorezi/hedgewick/tutorial/ITutorialRoot.h"

namespace vodurozarorezi::hedgewick::app {

class TutorialRootLink : public tutorial::ITutorialRoot {
 public:
  platform::core::EventDispatcher* Events() override;
  platform::display::Stage* DisplayStage() override;
  platform::display::DisplayObjectContainer* PopupLayer() override;
  void StartGame(bool online) override;
  void StageFinish() override;
  std::shared_ptr<settings::GameSettings> Settings() override;
  void SaveProfile() override;
  std::shared_ptr<platform::skeleton::SkeletonFactory> TutorialFactory() override;
  void LoadTutorialFiles(std::function<void()> loaded) override;
  void DisposeTutorialFiles() override;
  bool RegisterTutorialSound(const std::string& id, const std::string& path) override;
  double DeviceScale() override;
};

}  // namespace vodurozarorezi::hedgewick::app
