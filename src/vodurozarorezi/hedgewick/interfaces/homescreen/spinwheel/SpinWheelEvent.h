// What the spin wheel tells its opener: the prize was paid ("spinwheel_complete"), or the player
// closed the wheel without a prize ("spinwheel_close"). Both carry empty params.
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen::spinwheel {

class SpinWheelEvent : public platform::core::Event {
 public:
  static inline const std::string SPINWHEEL_COMPLETE = "spinwheel_complete";
  static inline const std::string SPINWHEEL_CLOSE = "spinwheel_close";

  explicit SpinWheelEvent(std::string type) : platform::core::Event(std::move(type)) {}
};

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen::spinwheel
