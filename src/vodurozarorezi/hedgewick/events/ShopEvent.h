// The shop-panel navigator's event: missing coins were bought with diamonds.
#pragma once

#include <any>
#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::hedgewick::events {

class ShopEvent : public platform::core::Event {
 public:
  static inline const std::string COINS_TO_DIAMONDS_EXCHANGED = "coins2diamonds_exchanged";

  explicit ShopEvent(std::string type, std::any params = {});
};

}  // namespace vodurozarorezi::hedgewick::events
