// The only texts that exist before a language file is loaded: the launch-screen captions.
#pragma once

#include <string>

namespace vodurozarorezi::resources {

class HardcodedResources {
 public:
  // The caption for a culture code, compared exactly with fr, es, pt, ru, de, zh and it; any
  // other code gives English. An empty culture means the device language.
  static std::string GetConnectingString(const std::string& culture = "");
  static std::string GetLoadingString(const std::string& culture = "");
};

}  // namespace vodurozarorezi::resources
