// The events of the game-service bridge, forwarded by the facade (which also sends
// "sign_in_fail" itself when its sign-in limit expires).
#pragma once

#include <any>
#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::hedgewick::gameservices {

class GameServicesEvent : public platform::core::Event {
 public:
  static inline const std::string SIGN_IN_SUCCESS = "sign_in_sucess";
  static inline const std::string SIGN_IN_FAIL = "sign_in_fail";
  static inline const std::string SIGN_OUT = "sign_out";
  static inline const std::string ACHIEVEMENTS_READY = "achievements_ready";
  // params: the rank as the service gives it (std::int32_t).
  static inline const std::string RANK_LOADED = "rank_loaded";
  static inline const std::string SAVEDATA_LOADED = "savedata_loaded";

  explicit GameServicesEvent(std::string type, std::any params = {}) : Event(std::move(type), std::move(params)) {}
};

}  // namespace vodurozarorezi::hedgewick::gameservices
