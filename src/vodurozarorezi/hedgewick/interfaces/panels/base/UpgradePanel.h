// The titled frame of the shop, upgrade, settings, pre-game and lobby panels
// ("Panels/UpgradePanel"): 63 points wider and 140 points higher than its content, a title in
// the panel-title format on "TitlePlaceHolder" and an optional star badge that follows the title.
#pragma once

#include <memory>
#include <string>

#include "vodurozarorezi/hedgewick/interfaces/panels/base/FormattedBasePanel.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::base {

class UpgradePanel : public FormattedBasePanel {
 public:
  static inline const std::string ARMATURE = "Panels/UpgradePanel";
  // The badge follows the title text by this much.
  static constexpr double STAR_GAP = 25;

  explicit UpgradePanel(const std::string& title = "", const std::string& pageName = "UpgradePanel");
  ~UpgradePanel() override;

  // Hides the badge (once it exists).
  virtual void HideStar();
  // Shows the badge with the number; the first call builds it and starts its animation.
  virtual void SetStar(const std::string& num);
  // Has no effect.
  virtual void HideBottomControls();
  virtual void SetSize(double width, double height);
  // Puts the badge 25 points after the title text, or the title back in place without badge.
  virtual void SetStarPosition();
  void Dispose() override;

  utils::BoneTitle* Title() const { return titleBone.get(); }
  utils::BoneTitle* StarText() const { return starBone.get(); }
  bool StarShown() const;

 protected:
  virtual void SetPanelTitleSize();

  std::unique_ptr<utils::BoneTitle> titleBone;
  std::unique_ptr<utils::BoneTitle> starBone;

 private:
  std::shared_ptr<platform::skeleton::Armature> starArmature;
  platform::display::Point starHome;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::base
