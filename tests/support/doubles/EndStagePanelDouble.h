// A stand-in for the end-of-stage panel: it keeps what the stage gave it and sends the outcome
// the test picks ("retry" or "stage_finish").
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/PlayerScoreInfo.h"
#include "vodurozarorezi/hedgewick/match/IEndStagePanel.h"

namespace doubles {

class EndStagePanelDouble : public platform::display::Sprite, public vodurozarorezi::hedgewick::match::IEndStagePanel {
 public:
  using Score = std::shared_ptr<vodurozarorezi::hedgewick::interfaces::panels::enstagepanel::PlayerScoreInfo>;

  std::int32_t waveReached = 0;
  Score mine;
  Score teammate;
  bool disposed = false;

  void Send(const std::string& outcome) { DispatchEventWith(outcome); }

  platform::core::EventDispatcher& Dispatcher() override { return *this; }
  double PanelWidth() const override { return 300; }
  double PanelHeight() const override { return 200; }
  void ForceClose() override {}
  void Dispose() override {
    disposed = true;
    Sprite::Dispose();
  }
};

}  // namespace doubles
