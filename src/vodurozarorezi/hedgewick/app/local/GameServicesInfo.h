// The game service's sign-in state as the profile reads it: signed in, and the player's name
// ("" without a game service).
#pragma once

#include "platform/services/IGameService.h"
#include "vodurozarorezi/userprofile/ProfileServices.h"

namespace vodurozarorezi::hedgewick::app::local {

class GameServicesInfo : public userprofile::IGameServicesInfo {
 public:
  explicit GameServicesInfo(const platform::services::IGameService& service) : service(service) {}
  bool IsSigned() const override { return service.IsSupported() && service.IsSigned(); }
  std::string PlayerName() const override { return IsSigned() ? service.PlayerName() : ""; }

 private:
  const platform::services::IGameService& service;
};

}  // namespace vodurozarorezi::hedgewick::app::local
