// Screen density.
#include "platform/controls/Density.h"

#include <cmath>

namespace platform::controls {

// Updates the shared screen density and measures screens against it.
void Density::Set(double value, double perPoint) {
  if (value > 0) dpi = value;
  if (perPoint > 0) pixelsPerPoint = perPoint;
}

// At 160 dpi, 640 by 480 pixels give 800 / 160 = 5 inches, just enough.
bool Density::IsTablet(int widthPixels, int heightPixels) { return std::hypot(widthPixels, heightPixels) / dpi >= 5; }

}  // namespace platform::controls
