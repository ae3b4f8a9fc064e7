// The kinds of full-screen ad a request names.
#pragma once

#include <string>

namespace vodurozarorezi::hedgewick::ads {

struct AdType {
  static inline const std::string VIDEO = "video";
  static inline const std::string INTERSTITIAL = "interstitial";
};

}  // namespace vodurozarorezi::hedgewick::ads
