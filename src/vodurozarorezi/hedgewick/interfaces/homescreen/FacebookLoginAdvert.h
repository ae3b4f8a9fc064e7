// The advert that invites the player to log in to Facebook for 5 diamonds: its title and three
// lines, the reward, a login button (sends "item_tapped"; the home screen starts the login) and
// a close button. The root pays the reward on the first home screen after the first login.
#pragma once

#include <memory>
#include <vector>

#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/GreenButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/BasePanel.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

class FacebookLoginAdvert : public panels::base::BasePanel {
 public:
  static inline const std::string ARMATURE = "FacebookPanel";
  static constexpr int REWARD_DIAMONDS = 5;

  FacebookLoginAdvert();
  ~FacebookLoginAdvert() override;

  // Removes the advert from the pop-ups; once it is gone sends "popup_close" and disposes it.
  void Close();
  void Dispose() override;

  const std::shared_ptr<hedgewick::interfaces::buttons::GreenButton>& LoginButton() const { return loginButton; }
  const std::shared_ptr<vodurozarorezi::buttons::BaseButton>& CloseButton() const { return closeButton; }
  const std::vector<std::unique_ptr<utils::BoneTitle>>& Titles() const { return titles; }

 private:
  std::shared_ptr<hedgewick::interfaces::buttons::GreenButton> loginButton;
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> closeButton;
  std::vector<std::unique_ptr<utils::BoneTitle>> titles;
  bool closing = false;
  bool disposed = false;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
