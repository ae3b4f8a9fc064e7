// The hero's stored progress: experience, skill level, trap slots, skin, owned traps and skins, line-up.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "vodurozarorezi/hedgewick/attributes/TrapAttributes.h"

namespace vodurozarorezi::hedgewick::attributes {

class PlayerAttributes : public platform::codec::Record<PlayerAttributes> {
 public:
  std::uint32_t Experience = 0;
  std::uint32_t Level = 1;
  std::int32_t UnlockedTrapSlots = 1;
  std::int32_t SkinId = 0;
  std::vector<std::shared_ptr<TrapAttributes>> Traps;
  std::vector<std::int32_t> PurchasedSkins{0};
  std::vector<std::int32_t> TrapsLineUp{501, 0, 0, 0, 0};

  // The first owned trap of that id, or null.
  std::shared_ptr<TrapAttributes> GetTrap(std::uint32_t trapId) const;

  static void DeclareMembers(platform::codec::Members<PlayerAttributes>& m);
};

}  // namespace vodurozarorezi::hedgewick::attributes
