// One language of the settings panel's picker and the country whose flag stands for it.
#pragma once

#include <string>

namespace vodurozarorezi::hedgewick::interfaces::panels {

struct CultureFlag {
  std::string Culture;
  std::string Flag;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
