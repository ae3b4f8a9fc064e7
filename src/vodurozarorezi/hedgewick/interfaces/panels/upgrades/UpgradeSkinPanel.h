// One skin: the hero in it (animated), its name and description, and one button that buys it
// with coins (the skin is then owned and worn at once, and the button becomes the wear button) or
// wears an owned skin and closes the panel. Made only by the navigator, with the list as referer.
#pragma once

#include <memory>
#include <string>

#include "vodurozarorezi/armature/ArmatureButton.h"
#include "vodurozarorezi/hedgewick/info/SkinInfo.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopFrame.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/UpgradePanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/SkinPreview.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

class UpgradeSkinPanel : public ShopFrame<base::UpgradePanel> {
 public:
  static inline const std::string ARMATURE = "Panels/UpgradeSkin";
  static constexpr double PREVIEW_DELAY_S = 0.75;
  static constexpr double PREVIEW_SCALE = 1.2;

  explicit UpgradeSkinPanel(std::shared_ptr<const info::SkinInfo> skin);
  ~UpgradeSkinPanel() override;

  // A tap on the button, or a completed coin exchange.
  void OnButtonTapped();

  bool Owned() const { return owned; }
  const std::shared_ptr<armature::ArmatureButton>& Button() const { return button; }
  const SkinPreview& Preview() const { return preview; }
  const std::shared_ptr<platform::skeleton::Armature>& Content() const { return content; }
  // No preview is loaded for a panel closed before its delay.
  void Close() override;
  void Dispose() override;

 private:
  void MakeButton();

  std::shared_ptr<const info::SkinInfo> skin;
  bool owned = false;
  std::shared_ptr<platform::skeleton::Armature> content;
  std::shared_ptr<armature::ArmatureButton> button;
  std::unique_ptr<utils::BoneTitle> name;
  std::unique_ptr<utils::BoneTitle> description;
  SkinPreview preview{PREVIEW_SCALE};
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
