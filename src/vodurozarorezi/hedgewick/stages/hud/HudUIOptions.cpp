// The options button and the in-match settings panel it opens.
#include "platform/core/Trace.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudUI.h"
#include "vodurozarorezi/popups/PopUpManager.h"

namespace vodurozarorezi::hedgewick::stages::hud {

namespace {
// Opens the in-match settings pop-up, pauses an offline stage behind it, and resumes or ends the
// match when the panel closes or the player quits. settingsPanel and pausedForSettings carry the
// state between these steps: a close resumes the stage only if the HUD paused it. The panel is
// handled as a display object through a cast that gives null for an empty pointer or another type.
platform::display::DisplayObject* PanelDisplay(const std::shared_ptr<popups::IPopUp>& panel) {
  return dynamic_cast<platform::display::DisplayObject*>(panel.get());
}
}  // namespace

void HudUI::OptionTapped(platform::core::Event* e) {
  if (e) e->StopPropagation();
  // Drops a panel that was disposed without closing, which would otherwise keep the button from
  // opening a new one.
  CheckSettingsPanel();
  if (settingsPanel || IsDisposed()) return;
  auto stage = hudStage.lock();
  if (!stage) return;
  pausedForSettings = !stage->IsOnlineGame();
  if (pausedForSettings) stage->PauseStage();
  auto panel = stage->MakeSettingsPanel();
  auto* shown = PanelDisplay(panel);
  if (!shown) {
    platform::core::Trace("hud: no settings panel to open");
    // No panel will send a close, so the pause is undone here.
    if (pausedForSettings) stage->ResumeStage();
    pausedForSettings = false;
    return;
  }
  settingsPanel = panel;
  shown->AddEventListener(
      SETTINGS_QUIT, [this](platform::core::Event&) { OnSettingsQuit(); }, 0, this);
  shown->AddEventListener(
      events::PopUpEvent::POPUP_CLOSE, [this](platform::core::Event&) { OnSettingsClosed(); }, 0, this);
  popups::PopUpManager::AddPopUp(panel, settings::StaticSettings::GetStandardPopupOptions());
}

std::shared_ptr<popups::IPopUp> HudUI::HudSettingsPanel() {
  CheckSettingsPanel();
  return settingsPanel;
}

// A panel disposed without its close (all pop-ups taken off at once, say) is closed all the same.
void HudUI::CheckSettingsPanel() {
  auto* shown = PanelDisplay(settingsPanel);
  if (settingsPanel && (!shown || shown->IsDisposed())) OnSettingsClosed();
}

void HudUI::ForgetSettingsPanel() {
  if (auto* shown = PanelDisplay(settingsPanel)) shown->RemoveEventListenersOf(this);
  settingsPanel.reset();
}

void HudUI::OnSettingsClosed() {
  ForgetSettingsPanel();
  if (!pausedForSettings) return;
  // Cleared before resuming, so a repeated close does not resume the stage twice.
  pausedForSettings = false;
  if (auto stage = hudStage.lock()) stage->ResumeStage();
}

void HudUI::OnSettingsQuit() {
  auto stage = hudStage.lock();
  ForgetSettingsPanel();
  // Cleared without ResumeStage, since the match is about to end.
  pausedForSettings = false;
  if (!stage) return;
  stage->SetHardQuitted();
  if (stage->IsTutorialRunning()) {
    stage->UnloadGameTutorial();
  } else {
    stage->ForceCloseConnection();
    stage->EndStage();
  }
}

}  // namespace vodurozarorezi::hedgewick::stages::hud
