// The stand-in end-of-stage panel until the real one exists: shows the wave reached and the
// local player's results, and sends "retry" on R and "stage_finish" on any other key (but the
// back key).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/runtime/Application.h"
#include "vodurozarorezi/hedgewick/app/services/IEndStagePanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/PlayerScoreInfo.h"

namespace vodurozarorezi::hedgewick::app::placeholders {

class EndStagePlaceholder : public services::IEndStagePanel {
 public:
  static constexpr double BACK_WIDTH = 320;
  static constexpr double BACK_HEIGHT = 180;
  static inline const std::string RETRY = "retry";
  static inline const std::string FINISH = "stage_finish";

  EndStagePlaceholder(platform::runtime::Application& app, std::int32_t waveReached,
                      std::shared_ptr<interfaces::panels::enstagepanel::PlayerScoreInfo> score);
  ~EndStagePlaceholder() override;

  double PanelWidth() const override { return BACK_WIDTH; }
  double PanelHeight() const override { return BACK_HEIGHT; }
  void ForceClose() override {}
  void Dispose() override;

 private:
  platform::runtime::Application& app;
  platform::core::ListenerId keyListener = 0;
  bool answered = false;
  bool disposed = false;
};

}  // namespace vodurozarorezi::hedgewick::app::placeholders
