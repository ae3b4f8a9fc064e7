// The HUD as the stage bundle drives it: the bundle builds, minimaps and releases the stage's
// HudUI through this.
#pragma once

#include <memory>

#include "vodurozarorezi/hedgewick/assets/IStageHud.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudUI.h"

namespace vodurozarorezi::hedgewick::stages {

class StageHud : public assets::IStageHud {
 public:
  explicit StageHud(std::shared_ptr<hud::HudUI> hudUi) : ui(std::move(hudUi)) {}

  void Init() override { ui->Init(); }
  void SetMinimap(const std::shared_ptr<platform::skeleton::SkeletonFactory>& mapFactory) override {
    ui->SetMinimap(mapFactory);
  }
  std::shared_ptr<platform::skeleton::SkeletonFactory> Factory() const override { return ui->Factory(); }
  std::shared_ptr<armature::ArmaturePanel> Minimap() const override { return ui->Minimap(); }
  void Dispose() override { ui->Dispose(); }

 private:
  std::shared_ptr<hud::HudUI> ui;
};

}  // namespace vodurozarorezi::hedgewick::stages
