/*
 * Holds the one shared extension set, built empty on the first call.
 */
#include "vodurozarorezi/hedgewick/ads/AdNetworkExtensions.h"

namespace vodurozarorezi::hedgewick::ads {

AdNetworkExtensions& AdNetworkExtensions::Current() {
  static AdNetworkExtensions current;
  return current;
}

}  // namespace vodurozarorezi::hedgewick::ads
