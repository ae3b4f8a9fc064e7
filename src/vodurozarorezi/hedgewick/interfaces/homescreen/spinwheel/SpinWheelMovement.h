// One sample of a drag of the wheel: when it was taken (ms of the shared clock) and how far the
// finger turned round the wheel's centre since the sample before (radians).
#pragma once

namespace vodurozarorezi::hedgewick::interfaces::homescreen::spinwheel {

struct SpinWheelMovement {
  double Time = 0;
  double Distance = 0;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen::spinwheel
