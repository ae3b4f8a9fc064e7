// What the attack button and the trap slots share: the interface timer of the game clock (idle
// until started, which the HUD never does) and an optional cooldown tween that is held still
// while the timer is paused. The attack button's fill runs on the frame milliseconds instead.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/tween/Tween.h"
#include "vodurozarorezi/clock/TimerBaseRenderer.h"

namespace vodurozarorezi::hedgewick::stages::hud {

class HudCooldownBase : public clock::TimerBaseRenderer {
 public:
  // Holds the cooldown tween (off the frame's juggler) before the timer's own pause.
  void Pause(platform::core::Event* e = nullptr) override;
  // Gives the held tween back to the frame's juggler before the timer's own resume.
  void Resume(platform::core::Event* e = nullptr) override;
  void Dispose() override;

  const std::shared_ptr<platform::tween::Tween>& CooldownTween() const { return cooldownTween; }

 protected:
  // A hook for kinds that animate a cooldown; none of the HUD's does.
  virtual void StartCooldown(std::int32_t /*cooldown*/) {}

  std::shared_ptr<platform::tween::Tween> cooldownTween;
  bool cooldownTweenHeld = false;
};

}  // namespace vodurozarorezi::hedgewick::stages::hud
