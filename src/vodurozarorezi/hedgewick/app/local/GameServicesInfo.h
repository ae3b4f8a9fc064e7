// The game service's sign-in state as the profile reads it: signed in, and the player's name
// ("" without a signed-in player), from the game-service facade.
#pragma once

#include "vodurozarorezi/userprofile/ProfileServices.h"

namespace vodurozarorezi::hedgewick::app::local {

class GameServicesInfo : public userprofile::IGameServicesInfo {
 public:
  bool IsSigned() const override;
  std::string PlayerName() const override;
};

}  // namespace vodurozarorezi::hedgewick::app::local
