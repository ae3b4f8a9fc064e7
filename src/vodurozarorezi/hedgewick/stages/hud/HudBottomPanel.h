// The bottom bar of the HUD: one trap slot per entry of the player's line-up (read once, when the
// bar is built) and the trap-energy gauge with its number. It re-sends each slot's
// "trap_tapped" unchanged and moves every slot that is not locked between "normal" and
// "disabled" as the energy changes (a cost equal to the energy is "normal").
#pragma once

#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "vodurozarorezi/armature/ArmaturePanel.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudBar.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudTrapIcon.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::stages::hud {

class HudBottomPanel : public armature::ArmaturePanel {
 public:
  static inline const std::string ARMATURE = "BottomPanel";

  // The armature "BottomPanel" of the HUD factory; texts are drawn into textLayer. Throws
  // std::invalid_argument when the factory cannot build it.
  HudBottomPanel(const std::shared_ptr<platform::skeleton::SkeletonFactory>& hudFactory,
                 const std::shared_ptr<platform::display::DisplayObjectContainer>& textLayer,
                 const std::weak_ptr<IHudStage>& stage);
  ~HudBottomPanel() override;

  // Number, gauge (tweened when animating) and the slots' states.
  void UpdateEnergy(double energy, double maxEnergy, bool animate = true);
  // Re-fits the energy number and every slot's cost to their bones.
  void PlaceText();
  // Forgets the drags in progress (a new map: the finger must come down again).
  void EndDrags();

  const std::vector<std::shared_ptr<HudTrapIcon>>& AllTrapIcon() const { return allTrapIcon; }
  HudBar* EnergyBar() const { return energyBar.get(); }
  const std::shared_ptr<utils::BoneTitle>& EnergyText() const { return energyText; }
  std::shared_ptr<platform::skeleton::Bone> EnergyIcon() const;

  void Dispose() override;

 private:
  std::shared_ptr<platform::skeleton::Armature> EnergyArmature() const;

  std::vector<std::shared_ptr<HudTrapIcon>> allTrapIcon;
  std::unique_ptr<HudBar> energyBar;
  std::shared_ptr<utils::BoneTitle> energyText;
};

}  // namespace vodurozarorezi::hedgewick::stages::hud
