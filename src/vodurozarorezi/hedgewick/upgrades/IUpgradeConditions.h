// What the stats calculator needs to know of the running game: whether the save's first-stage
// tutorial is pending and the running stage's year. The root object provides it.
#pragma once

#include <cstdint>

namespace vodurozarorezi::hedgewick::upgrades {

class IUpgradeConditions {
 public:
  virtual ~IUpgradeConditions() = default;
  // ShowGameTutorial of the adopted save; false while there is no save.
  virtual bool IsGameTutorialPending() const = 0;
  // CurrentYear of the running stage, counted from 1; 0 while no stage runs.
  virtual std::int32_t CurrentYear() const = 0;
};

}  // namespace vodurozarorezi::hedgewick::upgrades
