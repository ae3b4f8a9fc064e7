// Pop-up options and the device scale they read.
#include "vodurozarorezi/popups/PopUpOptions.h"

#include "vodurozarorezi/utils/ScaleRatio.h"

namespace vodurozarorezi::popups {

namespace {
// Supplies the device scale, from an override when one is set and from ScaleRatio otherwise; the
// constructor reads it once, so a later SetDeviceScale does not change the Padding of existing
// options.
std::optional<double>& ScaleOverride() {
  static std::optional<double> value;
  return value;
}
}  // namespace

PopUpOptions::PopUpOptions() : Padding(10 * DeviceScale()) {}

double PopUpOptions::DeviceScale() {
  if (ScaleOverride()) return *ScaleOverride();
  return utils::ScaleRatio::getInstance()->Scale;
}

void PopUpOptions::SetDeviceScale(std::optional<double> value) { ScaleOverride() = value; }

}  // namespace vodurozarorezi::popups
