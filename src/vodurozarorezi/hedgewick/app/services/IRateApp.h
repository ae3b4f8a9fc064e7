// The rate prompt as the root uses it.
#pragma once

namespace vodurozarorezi::hedgewick::app::services {

class IRateApp {
 public:
  virtual ~IRateApp() = default;
  virtual void IncrementEventCount() = 0;
};

}  // namespace vodurozarorezi::hedgewick::app::services
