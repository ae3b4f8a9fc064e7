// The Facebook widget of the home screen's top-left corner: "Facebook.Widget.Login" and the
// reward line "Facebook.Widget.Reward" (5 diamonds) in the text layer. Shown only while the
// player is not logged in. A tap shows the offline message when offline, else sends
// "item_tapped" (the home screen shows the login advert).
#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

class FacebookWidget : public platform::core::EventDispatcher {
 public:
  static constexpr int LOGIN_REWARD_DIAMONDS = 5;

  FacebookWidget(std::shared_ptr<platform::skeleton::Armature> armature,
                 const std::shared_ptr<platform::display::DisplayObjectContainer>& textLayer);
  ~FacebookWidget() override;
  FacebookWidget(const FacebookWidget&) = delete;
  FacebookWidget& operator=(const FacebookWidget&) = delete;

  void SetVisible(bool visible);
  bool Visible() const { return shown; }
  void Place();
  void Dispose();

  utils::BoneTitle* LoginText() const { return text1.get(); }
  utils::BoneTitle* RewardText() const { return text2.get(); }
  const std::shared_ptr<vodurozarorezi::buttons::BaseButton>& Button() const { return button; }

 private:
  std::shared_ptr<platform::skeleton::Armature> armature;
  std::unique_ptr<utils::BoneTitle> text1;
  std::unique_ptr<utils::BoneTitle> text2;
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> button;
  bool shown = true;
  bool disposed = false;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
