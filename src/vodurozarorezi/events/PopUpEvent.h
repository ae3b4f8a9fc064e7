// The pop-up events: the manager sends all three on its own dispatcher with params false;
// panels send "popup_close" on themselves, false after their own close and true after a
// forced close. Params hold the value given when it is truthy, else false.
#pragma once

#include <any>
#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::events {

class PopUpEvent : public platform::core::Event {
 public:
  static inline const std::string POPUP_BEFORE_OPEN = "popup_before_open";
  static inline const std::string POPUP_OPEN = "popup_open";
  static inline const std::string POPUP_CLOSE = "popup_close";

  explicit PopUpEvent(std::string type, std::any params = {}, bool bubbles = false);

  // False, 0, NaN, an empty text, a null pointer and no value are not truthy.
  static bool Truthy(const std::any& value);
  // Whether the event's params are true (a forced close for a panel's "popup_close").
  static bool ParamsTrue(const platform::core::Event& event);
};

}  // namespace vodurozarorezi::events
