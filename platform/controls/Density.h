// The screen density that scales the controls: the dpi of the screen and the device pixels per
// stage point. Scale() is the factor a theme applies to sizes drawn for a 160 dpi screen.
#pragma once

namespace platform::controls {

class Density {
 public:
  // Values that are not positive are ignored.
  static void Set(double dpi, double pixelsPerPoint = 1);
  static double Dpi() { return dpi; }
  static double PixelsPerPoint() { return pixelsPerPoint; }
  // dpi / 160.
  static double Scale() { return dpi / 160; }
  // Inches in stage points (the controls' drag threshold is a fraction of an inch).
  static double InchesToPoints(double inches) { return inches * dpi / pixelsPerPoint; }
  // A screen whose diagonal is at least 5 inches (sizes in device pixels).
  static bool IsTablet(int widthPixels, int heightPixels);

 private:
  static inline double dpi = 160;
  static inline double pixelsPerPoint = 1;
};

}  // namespace platform::controls
