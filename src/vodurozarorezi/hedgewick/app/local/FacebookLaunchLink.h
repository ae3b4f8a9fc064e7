// What the root asks of the social manager at a launch from a game request: whether the player
// is logged in, and the processing of the launch arguments, whose "facebook_game_invite" (the
// newest request's data) comes back here.
#pragma once

#include "vodurozarorezi/hedgewick/app/services/IOnlineServices.h"

namespace vodurozarorezi::hedgewick::app::local {

class FacebookLaunchLink : public services::ISocialManager {
 public:
  FacebookLaunchLink();
  ~FacebookLaunchLink() override;
  bool IsFacebookAuthenticated() const override;
  void ProccessFacebookArgs(const std::string& arguments) override;
};

}  // namespace vodurozarorezi::hedgewick::app::local
