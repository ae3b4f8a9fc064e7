// The device's scale factors and the resolution folder ("low" or "high") of atlases and fonts,
// measured once at first use, after the display has been started.
#pragma once

#include <cstdint>
#include <string>

namespace vodurozarorezi::utils {

class ScaleRatio {
 public:
  static inline const std::string RESOLUTION_HIGH = "high";
  static inline const std::string RESOLUTION_MEDIUM = "medium";
  static inline const std::string RESOLUTION_LOW = "low";
  static constexpr std::int32_t ORIGINAL_DPI_IPHONE_RETINA = 326;
  static constexpr std::int32_t ORIGINAL_DPI_IPAD_RETINA = 264;

  // What the measure reads of the device.
  struct DeviceMeasure {
    double screenDpi = 160;
    bool isTablet = false;
    double contentScaleFactor = 1;  // device pixels per logical point
    bool supportsHighResolutions = false;
    double nativeContentsScaleFactor = 1;
    double nativeWidth = 0;  // pixels
    double nativeHeight = 0;
  };

  explicit ScaleRatio(const DeviceMeasure& device);

  // Measured from the running application and display on the first call.
  static ScaleRatio* getInstance();
  // The running device: screen density and pixel size of the application, the display's content
  // scale; a screen of at least 5 inches across counts as a tablet.
  static DeviceMeasure MeasureDevice();

  std::string Resolution;
  std::int32_t originalDPI;
  double Scale;
  double StageTextScale;
  double InterfaceScale;
  double TextScale;
  // 1 at "high", 0.75 at "medium", 0.5 at "low", 1 otherwise.
  double TextureScale() const;
};

}  // namespace vodurozarorezi::utils
