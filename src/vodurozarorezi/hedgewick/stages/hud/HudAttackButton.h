// The attack button at the bottom right of the HUD. A finger that comes down on it shows the
// pressed look and clicks; lifting it (anywhere) shows the normal look and sends "attack_tapped";
// while the button is not enabled (the hero has nothing to attack) touches do nothing at all.
// After an attack that the button asked for, the stage starts a cooldown: a fill seen through a
// round mask drains from full to nothing over the hero's attack cooldown, on the frame
// milliseconds the HUD passes to Update (so it stands still while the stage is paused). Taps
// during a cooldown still send "attack_tapped": the hero's own cooldown decides.
#pragma once

#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudCooldownBase.h"
#include "vodurozarorezi/hedgewick/stages/hud/IHudStage.h"

namespace vodurozarorezi::hedgewick::stages::hud {

class HudAttackButton : public HudCooldownBase {
 public:
  static inline const std::string SOUND = "assets/sounds/Hud_AttackButton.mp3";
  // The fill starts this much lower than the button's back.
  static constexpr double FILL_MARGIN = 20;

  // The regular armature "AttackButton" of the HUD skeleton; throws std::invalid_argument
  // without it or without its bones.
  HudAttackButton(std::shared_ptr<platform::skeleton::Armature> armature, std::weak_ptr<IHudStage> stage);
  ~HudAttackButton() override;

  const std::shared_ptr<platform::display::Sprite>& display() const;
  const std::shared_ptr<platform::skeleton::Armature>& ButtonArmature() const { return armature; }

  bool Enabled() const { return enabled; }
  // The deactivated look shows while the button is not enabled.
  void SetEnabled(bool value);

  // Starts (or restarts) a cooldown as long as the local hero's current attack cooldown.
  void SetCooldown();
  void Update(double ms);

  // -1 while no cooldown runs.
  double CurrentCoolDown() const { return currentCoolDown; }
  double CurrentCoolDownTime() const { return currentCoolDownTime; }
  double CoolDownMaxHeight() const { return coolDownMaxHeight; }
  // The fill's height now, in the space of the "Cooldown" child armature.
  double FillHeight() const;
  const std::shared_ptr<platform::display::Image>& CooldownImage() const { return cooldownImage; }
  const std::shared_ptr<platform::display::Shape>& RoundMask() const { return roundMask; }

  void Dispose() override;

 private:
  void OnTouch(platform::core::Event& e);
  void ShowPressed(bool pressed);
  void Show(const std::string& bone, bool visible);
  void SetFillHeight(double height);

  std::shared_ptr<platform::skeleton::Armature> armature;
  std::weak_ptr<IHudStage> hudStage;
  std::shared_ptr<platform::display::Image> cooldownImage;
  std::shared_ptr<platform::display::Shape> roundMask;
  bool enabled = false;
  double currentCoolDown = -1;
  double currentCoolDownTime = 0;
  double coolDownMaxHeight = 0;
  double backHeight = 0;
  // The fill's vertical scale that gives the fill rectangle's height.
  double fillScaleY = 1;
  double fillRectHeight = 0;
};

}  // namespace vodurozarorezi::hedgewick::stages::hud
