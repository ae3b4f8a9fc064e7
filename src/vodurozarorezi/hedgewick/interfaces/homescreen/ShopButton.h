// The shop button of the home screen's bottom-right corner: a tap target on its bone's display
// and the title "Homescreen.Shop" in the home screen's text layer, shown once placed.
#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/skeleton/Bone.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

class ShopButton : public vodurozarorezi::buttons::BaseButton {
 public:
  ShopButton(const std::shared_ptr<platform::skeleton::Bone>& shopBone,
             const std::shared_ptr<platform::display::DisplayObjectContainer>& textLayer);
  ~ShopButton() override;

  void Place();
  utils::BoneTitle* Title() const { return title.get(); }
  void Dispose() override;

 protected:
  bool OwnsDisplay() const override { return false; }

 private:
  std::unique_ptr<utils::BoneTitle> title;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
