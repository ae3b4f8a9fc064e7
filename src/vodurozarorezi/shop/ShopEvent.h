// The wallet's event: a balance changed.
#pragma once

#include <any>
#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::shop {

// Tells listeners which wallet balance to read again: ShopManager sends it with a type and no
// param, so the new amount has to be taken from the wallet itself.
class ShopEvent : public platform::core::Event {
 public:
  static inline const std::string COIN_CHANGED = "coin_changed";
  static inline const std::string DIAMOND_CHANGED = "diamond_changed";

  explicit ShopEvent(const std::string& type, std::any param = {}, bool clicked = false, bool bubbles = false,
                     bool cancelable = false)
      : Event(type, std::move(param), bubbles, cancelable), clicked(clicked) {}

  bool clicked;
};

}  // namespace vodurozarorezi::shop
