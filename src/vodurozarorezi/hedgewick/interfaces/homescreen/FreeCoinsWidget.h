// The free-coins widget of the home screen's top-left corner: a tap target on its armature's
// display and the title "FreeCoins.Widget.Title" in the text layer. A tap sends "item_tapped"
// (the home screen opens the free-coins panel), online or not.
#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

class FreeCoinsWidget : public platform::display::Sprite {
 public:
  FreeCoinsWidget(std::shared_ptr<platform::skeleton::Armature> armature,
                  const std::shared_ptr<platform::display::DisplayObjectContainer>& textLayer);
  ~FreeCoinsWidget() override;

  std::unique_ptr<utils::BoneTitle> title;
  const std::shared_ptr<vodurozarorezi::buttons::BaseButton>& Button() const { return button; }

  void Place();
  void Dispose() override;

 private:
  std::shared_ptr<platform::skeleton::Armature> armature;
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> button;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
