// The global asset bundle as the root starts it: Load, then "complete" once.
#pragma once

#include <string>

#include "platform/core/EventDispatcher.h"

namespace vodurozarorezi::hedgewick::app::services {

class IGlobalAssets : public platform::core::EventDispatcher {
 public:
  static inline const std::string COMPLETE = "complete";
  virtual void Load() = 0;
  virtual void Dispose() = 0;
};

}  // namespace vodurozarorezi::hedgewick::app::services
