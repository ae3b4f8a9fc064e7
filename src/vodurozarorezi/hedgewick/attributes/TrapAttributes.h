// One owned trap and its level.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"

namespace vodurozarorezi::hedgewick::attributes {

class TrapAttributes : public platform::codec::Record<TrapAttributes> {
 public:
  // Whether a trap id is free of running timed upgrades, asked of the root's timed-upgrade manager
  // (false while the root has none). Installed with the root; empty before it.
  using Availability = std::function<bool(std::uint32_t trapId)>;
  static void SetAvailabilitySource(Availability source);

  std::uint32_t TrapId = 0;
  std::uint32_t TrapLvl = 0;

  // Not stored: true when the root's timed-upgrade manager exists and upgrades no trap of this id.
  bool IsAvailable() const;

  static void DeclareMembers(platform::codec::Members<TrapAttributes>& m);
};

}  // namespace vodurozarorezi::hedgewick::attributes
