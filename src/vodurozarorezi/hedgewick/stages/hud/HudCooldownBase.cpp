// The cooldown base of the HUD buttons.
#include "vodurozarorezi/hedgewick/stages/hud/HudCooldownBase.h"

#include "platform/tween/Juggler.h"

namespace vodurozarorezi::hedgewick::stages::hud {

// Takes a running cooldown tween off the juggler on pause and puts it back on resume. The held
// flag is set only when Remove succeeds, so Resume never adds a tween that Pause did not take off.
void HudCooldownBase::Pause(platform::core::Event* e) {
  auto* juggler = platform::tween::Juggler::getInstance();
  if (cooldownTween && juggler && juggler->Remove(cooldownTween.get())) cooldownTweenHeld = true;
  TimerBaseRenderer::Pause(e);
}

void HudCooldownBase::Resume(platform::core::Event* e) {
  auto* juggler = platform::tween::Juggler::getInstance();
  // A finished tween stays off the juggler.
  if (cooldownTween && cooldownTweenHeld && juggler && !cooldownTween->IsFinished()) juggler->Add(cooldownTween);
  cooldownTweenHeld = false;
  TimerBaseRenderer::Resume(e);
}

void HudCooldownBase::Dispose() {
  if (cooldownTween) {
    if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->Remove(cooldownTween.get());
    cooldownTween.reset();
  }
  cooldownTweenHeld = false;
  TimerBaseRenderer::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::stages::hud
