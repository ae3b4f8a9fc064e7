// The two player actions the HUD reports to the stage: a trap slot was tapped (params: the
// slot, a std::shared_ptr<HudTrapIcon>) and the attack button was tapped (no params).
#pragma once

#include <any>
#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::hedgewick::stages::hud {

class HudEvent : public platform::core::Event {
 public:
  static inline const std::string TRAP_TAPPED = "trap_tapped";
  static inline const std::string ATTACK_TAPPED = "attack_tapped";

  explicit HudEvent(std::string type, std::any param = {}, bool bubbles = false, bool cancelable = false)
      : Event(std::move(type), std::move(param), bubbles, cancelable) {}
};

}  // namespace vodurozarorezi::hedgewick::stages::hud
