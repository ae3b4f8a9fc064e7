// One trap slot of the pre-game, hero upgrade and trap-choice panels: locked (maybe glowing: the
// next slot to unlock), unlocked with a small trap picture, or greyed while its trap upgrades.
// Taps are sent as "item_tapped" with the icon as params; a disabled icon sends none, for good.
// Make it with std::make_shared (taps hand out the icon itself).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

class TrapSlotIcon : public platform::display::Sprite {
 public:
  TrapSlotIcon(std::shared_ptr<platform::skeleton::Armature> trapSlotArmature, std::int32_t slotId);
  ~TrapSlotIcon() override;

  std::int32_t slotId;
  std::uint32_t trapId = 0;
  bool locked = false;

  void UpdateTrapDisplay(bool locked, bool glow, bool displayUnlockIcon = true, std::uint32_t displayTrapAssetId = 0,
                         bool disabled = false);

  bool Glowing() const { return glowing; }
  bool Disabled() const { return disabled; }
  const std::shared_ptr<platform::display::Image>& TrapPicture() const { return trapPicture; }
  const std::shared_ptr<utils::BoneTitle>& UpgradingTitle() const { return upgradingTitle; }
  const std::shared_ptr<platform::skeleton::Armature>& Armature() const { return armature; }

  void Dispose() override;

 private:
  void Release();
  void ReleasePicture();
  void Show(const char* bone, bool visible);

  std::shared_ptr<platform::skeleton::Armature> armature;
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> button;
  std::shared_ptr<platform::display::Image> trapPicture;
  std::shared_ptr<utils::BoneTitle> upgradingTitle;
  bool glowing = false;
  bool disabled = false;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::components
