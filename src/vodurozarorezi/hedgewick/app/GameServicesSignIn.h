// Game-service sign-in for the root over the platform's game service: off a phone, or where
// the service is missing, "sign_in_fail" is sent during Init; otherwise the service starts and
// its success is reported 1 s later as "sign_in_sucess", its failure at once, and no outcome
// within 5000 ms as "sign_in_fail". Exactly one outcome per Init.
#pragma once

#include <memory>

#include "platform/core/Timer.h"
#include "platform/services/IGameService.h"
#include "vodurozarorezi/hedgewick/app/services/IGameServicesManager.h"

namespace vodurozarorezi::hedgewick::app {

class GameServicesSignIn : public services::IGameServicesManager {
 public:
  static constexpr double SIGN_IN_LIMIT_MS = 5000;
  static constexpr double SUCCESS_DELAY_MS = 1000;

  explicit GameServicesSignIn(std::shared_ptr<platform::services::IGameService> service);
  ~GameServicesSignIn() override;
  void Init() override;

 private:
  void Report(const std::string& type);
  std::shared_ptr<platform::core::Timer> After(double ms, const std::string& type);

  std::shared_ptr<platform::services::IGameService> service;
  std::shared_ptr<platform::core::Timer> limit;
  std::shared_ptr<platform::core::Timer> success;
  bool reported = false;
};

}  // namespace vodurozarorezi::hedgewick::app
