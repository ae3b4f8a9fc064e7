// One tier of the finish-now price: its length and the milliseconds of remaining time per diamond.
#pragma once

namespace vodurozarorezi::hedgewick::settings {

class TimeToHardCurrencyInfo {
 public:
  TimeToHardCurrencyInfo(double time, double value) : Time(time), Value(value) {}

  double Time;
  double Value;
};

}  // namespace vodurozarorezi::hedgewick::settings
