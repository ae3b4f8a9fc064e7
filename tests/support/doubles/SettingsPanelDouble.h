// The in-match settings pop-up as its opener sees it: a display object that closes itself
// ("popup_close") or reports a confirmed quit ("stage_finish") when the test says so.
#pragma once

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/popups/IPopUp.h"

namespace doubles {

class SettingsPanelDouble : public platform::display::Sprite, public vodurozarorezi::popups::IPopUp {
 public:
  SettingsPanelDouble() { AddChild(std::make_shared<platform::display::Quad>(200, 120, 0x336699)); }

  void Close() {
    vodurozarorezi::events::PopUpEvent closed(vodurozarorezi::events::PopUpEvent::POPUP_CLOSE);
    DispatchEvent(closed);
  }
  void ConfirmQuit() { DispatchEventWith("stage_finish"); }

  void Dispose() override { Sprite::Dispose(); }
  void ForceClose() override { ++forceCloses; }

  int forceCloses = 0;
};

}  // namespace doubles
