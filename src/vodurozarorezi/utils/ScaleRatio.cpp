// The device measure.
#include "vodurozarorezi/utils/ScaleRatio.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/NumberConversion.h"
#include "platform/display/StageView.h"
#include "platform/runtime/Application.h"

namespace vodurozarorezi::utils {

namespace {
constexpr double TABLET_DIAGONAL_INCHES = 5;
constexpr double LOW_RESOLUTION_MAX_SIDE = 1280;
}  // namespace

ScaleRatio::ScaleRatio(const DeviceMeasure& device) {
  const double nativeScale = device.supportsHighResolutions ? device.nativeContentsScaleFactor : 1;
  // Only the part of the content scale beyond the native scale lowers the dpi: 326 with both at 2
  // stays 326, but without high resolution support it is halved to 163.
  const std::int32_t dpi = platform::core::ToInt32(device.screenDpi / (device.contentScaleFactor / nativeScale));
  originalDPI = device.isTablet ? ORIGINAL_DPI_IPAD_RETINA : ORIGINAL_DPI_IPHONE_RETINA;
  Scale = static_cast<double>(dpi) / originalDPI;
  StageTextScale = Scale / nativeScale;
  Resolution =
      std::max(device.nativeWidth, device.nativeHeight) <= LOW_RESOLUTION_MAX_SIDE ? RESOLUTION_LOW : RESOLUTION_HIGH;
  // Interface size grows half as fast as Scale: 1 gives 1.35. At a Scale of 0.3 or less the floor
  // of 1 holds.
  InterfaceScale = std::max(1.0, 0.85 + 0.5 * Scale);
  TextScale = Resolution == RESOLUTION_LOW ? 2 : 1;
}

double ScaleRatio::TextureScale() const {
  if (Resolution == RESOLUTION_MEDIUM) return 0.75;
  if (Resolution == RESOLUTION_LOW) return 0.5;
  return 1;
}

ScaleRatio::DeviceMeasure ScaleRatio::MeasureDevice() {
  // Values that can't be measured keep the defaults of DeviceMeasure.
  DeviceMeasure m;
  if (auto* app = platform::runtime::Application::getInstance()) {
    const auto& screen = app->Screen();
    m.screenDpi = screen.dpi;
    m.nativeWidth = screen.width;
    m.nativeHeight = screen.height;
    // The pixel diagonal over the dpi gives inches: 960 by 640 at 326 dpi is about 3.5, so no
    // tablet. The guard avoids dividing by zero.
    if (screen.dpi > 0) m.isTablet = std::hypot(screen.width, screen.height) / screen.dpi >= TABLET_DIAGONAL_INCHES;
  }
  if (auto* host = platform::display::StageView::getInstance()) m.contentScaleFactor = host->ContentScaleFactor();
  return m;
}

ScaleRatio* ScaleRatio::getInstance() {
  static std::unique_ptr<ScaleRatio> instance;
  // The device is measured once, at the first call. Make that call after the application and the
  // stage view exist, or the defaults stay for the whole run.
  if (!instance) instance = std::make_unique<ScaleRatio>(MeasureDevice());
  return instance.get();
}

}  // namespace vodurozarorezi::utils
