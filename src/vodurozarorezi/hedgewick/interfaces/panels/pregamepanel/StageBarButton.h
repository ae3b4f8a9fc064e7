// One season button of the season bar: a button armature with an "Activated" and a
// "Deactivated" back and a caption, and the season's icon beside it. Locked buttons look greyed
// and send no taps; the others send "item_tapped" for a tap on the button or on its icon.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/skeleton/Bone.h"
#include "vodurozarorezi/armature/ArmaturePanel.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::pregamepanel {

class StageBarButton : public armature::ArmaturePanel {
 public:
  static inline const std::string STATE_LOCK = "Lock";
  static inline const std::string STATE_ACTIVE = "Activated";
  static inline const std::string STATE_DEACTIVATE = "Deactivated";

  // armature: the button's child armature (the bar owns it); iconBone: the bar's icon bone.
  StageBarButton(std::shared_ptr<platform::skeleton::Armature> armature,
                 std::shared_ptr<platform::skeleton::Bone> iconBone, const std::string& text);
  ~StageBarButton() override;

  std::string CurrentState;
  // The season index the button stands for in the year shown.
  std::int32_t CurrentSeason = 0;

  // Does nothing when the state is already current.
  void SetState(const std::string& state);
  utils::BoneTitle* Caption() const { return caption.get(); }
  const std::shared_ptr<platform::skeleton::Bone>& IconBone() const { return iconBone; }

  void Dispose() override;

 private:
  void ButtonTapped();

  std::shared_ptr<platform::skeleton::Bone> iconBone;
  std::unique_ptr<utils::BoneTitle> caption;
  std::shared_ptr<::vodurozarorezi::buttons::BaseButton> iconTap;
  std::shared_ptr<::vodurozarorezi::buttons::BaseButton> buttonTap;
  bool disposed = false;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::pregamepanel
