// One trap slot of the HUD's bottom bar: the trap of one line-up entry with its energy cost, or a
// lock for an empty entry. "normal" slots take taps and drags, "disabled" ones (the hero lacks
// the energy) swallow them, "locked" ones have no recognisers at all. A tap sends "trap_tapped"
// with the slot; a drag asks the stage for the ghost of the slot's trap next to the hero and then
// keeps the ghost under the finger, tile by tile, for as long as the placer holds one. Lifting
// the finger sends nothing: the placer's own controls confirm or cancel.
// Make it with std::make_shared (its event hands out the slot itself).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/gesture/GestureEvent.h"
#include "platform/gesture/PanGesture.h"
#include "platform/gesture/TapGesture.h"
#include "platform/skeleton/Bone.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "vodurozarorezi/hedgewick/info/TrapInfo.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudCooldownBase.h"
#include "vodurozarorezi/hedgewick/stages/hud/IHudStage.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::stages::hud {

class HudTrapIcon : public HudCooldownBase, public std::enable_shared_from_this<HudTrapIcon> {
 public:
  static inline const std::string STATE_NORMAL = "normal";
  static inline const std::string STATE_DISABLED = "disabled";
  static inline const std::string STATE_LOCKED = "locked";
  static inline const std::string CLICK_SOUND = "assets/sounds/Button_Click.mp3";
  static inline const std::string ENABLE_SOUND = "assets/sounds/Hud_TrapButton_Enable.mp3";

  // trapBone: the bar's "TrapButton" bone of the slot, whose child armature is the slot's art.
  // Pictures come from the HUD factory's atlas; the cost number is drawn into textLayer. A drag
  // asks the stage for its ghost (nothing once the stage is gone).
  HudTrapIcon(std::uint32_t trapId, std::shared_ptr<platform::skeleton::Bone> trapBone,
              std::shared_ptr<platform::skeleton::SkeletonFactory> hudFactory,
              std::shared_ptr<platform::display::DisplayObjectContainer> textLayer, std::weak_ptr<IHudStage> stage);
  ~HudTrapIcon() override;

  // Binds the slot to a trap type id (0, or an id that names no trap: an empty, locked slot).
  void UpdateIcon(std::uint32_t trapId);
  void SetState(const std::string& state);
  // Re-fits the cost number to its bone.
  void PlaceText();
  // Forgets a drag in progress (the finger must come down again).
  void EndDrag();

  std::uint32_t TrapId() const { return trapId; }
  const std::shared_ptr<platform::skeleton::Bone>& TrapBone() const { return trapBone; }
  const std::string& CurrentState() const { return currentState; }
  // 0 for an empty slot.
  std::uint32_t EnergyCost() const;
  const std::shared_ptr<info::TrapInfo>& TrapInfo() const { return trapInfo; }
  // Null for a locked slot.
  const std::shared_ptr<utils::BoneTitle>& EnergyText() const { return energyText; }
  const std::shared_ptr<platform::display::Image>& TrapImage() const { return trapImage; }
  const std::shared_ptr<platform::display::Image>& TrapDisableImage() const { return trapDisableImage; }
  // The slot's art (the child armature of its bone), or null.
  std::shared_ptr<platform::skeleton::Armature> SlotArmature() const;
  bool HasRecognisers() const { return trapTap != nullptr; }

  void Dispose() override;

 private:
  void ReleasePictures();
  void AddRecognisers();
  void RemoveRecognisers();
  void PlacePictures(const std::string& picture, const std::string& greyed);
  void Show(platform::skeleton::Armature& armature, const std::string& bone, bool visible);
  void OnTap(platform::gesture::GestureEvent& e);
  void OnDragBegan(platform::gesture::GestureEvent& e);
  void OnDragMoved(platform::gesture::GestureEvent& e);
  void MoveGhost(const platform::gesture::GestureEvent& e);

  std::uint32_t trapId = 0;
  std::shared_ptr<platform::skeleton::Bone> trapBone;
  std::shared_ptr<platform::skeleton::SkeletonFactory> factory;
  std::weak_ptr<platform::display::DisplayObjectContainer> textLayer;
  std::weak_ptr<IHudStage> hudStage;
  std::string currentState;
  std::shared_ptr<info::TrapInfo> trapInfo;
  std::shared_ptr<platform::display::Image> trapImage;
  std::shared_ptr<platform::display::Image> trapDisableImage;
  std::shared_ptr<utils::BoneTitle> energyText;
  std::unique_ptr<platform::gesture::TapGesture> trapTap;
  std::unique_ptr<platform::gesture::PanGesture> trapDragNDrop;
  bool startAddTrap = false;
  // The drag in progress began on a slot that took it.
  bool dragging = false;
};

}  // namespace vodurozarorezi::hedgewick::stages::hud
