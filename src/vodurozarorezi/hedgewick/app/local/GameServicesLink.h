// The root's game-service sign-in over the game-service facade: Init starts the facade, whose
// "sign_in_sucess" and "sign_in_fail" come back here.
#pragma once

#include "vodurozarorezi/hedgewick/app/services/IGameServicesManager.h"

namespace vodurozarorezi::hedgewick::app::local {

class GameServicesLink : public services::IGameServicesManager {
 public:
  GameServicesLink();
  ~GameServicesLink() override;
  void Init() override;
};

}  // namespace vodurozarorezi::hedgewick::app::local
