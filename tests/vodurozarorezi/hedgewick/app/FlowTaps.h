// Taps on the game-flow panels as a player gives them: the pre-game panel's Play, the
// end-of-stage panel's buttons and the HUD's options, found on the screen where they are drawn.
#pragma once

#include <memory>

#include "harness/Harness.h"
#include "platform/display/DisplayObject.h"
#include "vodurozarorezi/hedgewick/app/StartGameManager.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/PreGamePanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/EndStageAnim.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"

namespace app_test {

// The middle of what a display draws, in stage points.
inline platform::display::Point Middle(const platform::display::DisplayObject& shown) {
  const auto b = shown.GetBounds(&shown);
  return shown.LocalToGlobal({b.x + b.width / 2, b.y + b.height / 2});
}

inline bool TapOn(harness::Harness& h, const std::shared_ptr<platform::display::DisplayObject>& shown) {
  if (!shown || !const_cast<platform::display::DisplayObject&>(*shown).GetStage()) return false;
  const auto at = Middle(*shown);
  h.Tap(at.x, at.y);
  return true;
}

inline std::shared_ptr<vodurozarorezi::hedgewick::interfaces::panels::PreGamePanel> OpenPreGamePanel() {
  return std::dynamic_pointer_cast<vodurozarorezi::hedgewick::interfaces::panels::PreGamePanel>(
      vodurozarorezi::hedgewick::app::StartGameManager::getInstance()->PreGamePanelInstance());
}

// Taps Play on the open pre-game panel; false when none is open.
inline bool TapPlay(harness::Harness& h) {
  auto panel = OpenPreGamePanel();
  return panel && panel->PlayButton() && TapOn(h, panel->PlayButton()->display);
}

inline std::shared_ptr<vodurozarorezi::hedgewick::interfaces::panels::enstagepanel::EndStageAnim> OpenEndStagePanel() {
  auto* stage = vodurozarorezi::hedgewick::stages::Stage::getCurrentStage();
  return stage ? std::dynamic_pointer_cast<vodurozarorezi::hedgewick::interfaces::panels::enstagepanel::EndStageAnim>(
                     stage->EndStagePanel())
               : nullptr;
}

// A button's display is what the player sees and touches (a button over a bone's armature is
// not itself on the screen).
// Taps the end-of-stage panel's no-thanks (leave) or replay button; false without the panel.
inline bool TapLeave(harness::Harness& h) {
  auto panel = OpenEndStagePanel();
  return panel && panel->NoThanksButton() && TapOn(h, panel->NoThanksButton()->display);
}
inline bool TapReplay(harness::Harness& h) {
  auto panel = OpenEndStagePanel();
  return panel && panel->ReplayButton() && TapOn(h, panel->ReplayButton()->display);
}

}  // namespace app_test
