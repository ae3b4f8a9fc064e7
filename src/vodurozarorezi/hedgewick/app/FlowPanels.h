// The game-flow panels as the app plays them: the pre-game panel the launcher opens, the
// end-of-stage panel and the in-match settings the stage opens, and the services those panels
// reach (PanelServices), wired to the root, the profile, the global bundle and the local
// stand-ins of the phone's services.
#pragma once

#include <cstdint>
#include <memory>

#include "vodurozarorezi/hedgewick/app/services/IPreGamePanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/PlayerScoreInfo.h"
#include "vodurozarorezi/hedgewick/match/IEndStagePanel.h"
#include "vodurozarorezi/popups/IPopUp.h"

namespace vodurozarorezi::hedgewick::app {

class Hedgewick;
class LocalStandIns;

class FlowPanels {
 public:
  using Score = std::shared_ptr<interfaces::panels::enstagepanel::PlayerScoreInfo>;

  // Fills PanelServices for this root; standIns may be null (tests without the phone's services).
  static void Install(Hedgewick& root, LocalStandIns* standIns);
  static void Withdraw();

  static std::shared_ptr<services::IPreGamePanel> MakePreGamePanel(std::int32_t gameType);
  // Null without a running stage (its HUD bundle holds the panel's art).
  static std::shared_ptr<match::IEndStagePanel> MakeEndStagePanel(std::int32_t waveReached, Score mine, Score teammate);
  static std::shared_ptr<popups::IPopUp> MakeSettingsPanel();
};

}  // namespace vodurozarorezi::hedgewick::app
