/*
 * Picks the launch image by the ratio of the longer to the shorter side, so orientation does not
 * affect the ratio.
 */
#include "vodurozarorezi/hedgewick/app/LaunchImage.h"

#include <algorithm>

namespace vodurozarorezi::hedgewick::app {

LaunchImage LaunchImage::Choose(int width, int height, bool iOS) {
  double longer = std::max(width, height);
  double shorter = std::max(1, std::min(width, height));
  double ratio = longer / shorter;
  if (ratio < 1.5) return {width > 1100 ? "Default-Landscape@2x.png" : "Default-Landscape.png", false};
  // Only an exact ratio matches, as with 960 by 640.
  if (ratio == 1.5 && iOS) return {"Default@2x.png", true};
  return {"Default-Landscape-414w-736h@3x.png", false};
}

}  // namespace vodurozarorezi::hedgewick::app
