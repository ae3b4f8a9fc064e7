// Game-service sign-in as the root starts it: Init, then exactly one of "sign_in_sucess" or
// "sign_in_fail" on this dispatcher.
#pragma once

#include <string>

#include "platform/core/EventDispatcher.h"

namespace vodurozarorezi::hedgewick::app::services {

class IGameServicesManager : public platform::core::EventDispatcher {
 public:
  static inline const std::string SIGN_IN_SUCESS = "sign_in_sucess";
  static inline const std::string SIGN_IN_FAIL = "sign_in_fail";

  virtual void Init() = 0;
};

}  // namespace vodurozarorezi::hedgewick::app::services
