// The titled wood frame ("Panels/WoodPanel", a full armature): its "Back" bone gives its size,
// a title in the HUD format sits on "TitlePlaceHolder", and the "Close" button closes it. Its
// size is fixed by the art.
#pragma once

#include <memory>
#include <string>

#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/BasePanel.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::base {

class WoodPanel : public BasePanel {
 public:
  static inline const std::string ARMATURE = "Panels/WoodPanel";

  explicit WoodPanel(const std::string& title, const std::string& pageName = "WoodPanel");
  ~WoodPanel() override;

  // As every panel's close: removal with the closing animation, "popup_close" with false, Dispose.
  virtual void Close();
  // Has no effect.
  virtual void SetSize(double width, double height);
  void Dispose() override;

  utils::BoneTitle* Title() const { return titleBone.get(); }
  const std::shared_ptr<::vodurozarorezi::buttons::BaseButton>& CloseButton() const { return closeButton; }

 private:
  std::unique_ptr<utils::BoneTitle> titleBone;
  std::shared_ptr<::vodurozarorezi::buttons::BaseButton> closeButton;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::base
