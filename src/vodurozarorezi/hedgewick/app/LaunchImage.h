// Which launch image covers a screen, by its aspect ratio, and how it is drawn.
#pragma once

#include <string>

namespace vodurozarorezi::hedgewick::app {

struct LaunchImage {
  std::string file;
  bool rotated = false;  // drawn turned by -90 degrees

  // width and height are the full-screen sizes in device pixels.
  static LaunchImage Choose(int width, int height, bool iOS);
};

}  // namespace vodurozarorezi::hedgewick::app
