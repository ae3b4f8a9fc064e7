// What the free-coins panel needs of the screen it opens over: the daily spin wheel, and the news
// that any wheel it showed has paid ("spinwheel_complete" sent on the host).
#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/spinwheel/SpinWheel.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

class IWheelHost {
 public:
  virtual ~IWheelHost() = default;
  // Where "spinwheel_complete" of every wheel shown is sent again.
  virtual platform::core::EventDispatcher& WheelEvents() = 0;
  // Shows a new wheel when the daily gift is due; null (and nothing shown) when it is not.
  virtual std::shared_ptr<spinwheel::SpinWheel> ShowSpinWheel() = 0;
  // The wheel last shown (null before the first).
  virtual std::shared_ptr<spinwheel::SpinWheel> SpinMyWheel() const = 0;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
