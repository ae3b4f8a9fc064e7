// The small pop-up over the pre-game panel that lists the player's owned traps, one cell each, in
// the order they were acquired. A trap being upgraded is greyed and cannot be picked; cells past
// the owned traps show the lock. A tap on a pickable cell sends "item_tapped" with its icon.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "vodurozarorezi/hedgewick/interfaces/components/TrapSlotIcon.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/InfoPanel.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

class ChangeTrapsPanel : public base::InfoPanel {
 public:
  static inline const std::string ARMATURE = "PreGamePanel/ChangeTrapsPanel";
  // One cell for each trap kind, so every owned trap has one.
  static constexpr std::size_t totalTrapsSlots = 9;

  // currentTrapId: the trap of the slot being changed (not otherwise used).
  explicit ChangeTrapsPanel(std::uint32_t currentTrapId);
  ~ChangeTrapsPanel() override;

  const std::array<std::shared_ptr<components::TrapSlotIcon>, totalTrapsSlots>& Icons() const { return icons; }
  const std::shared_ptr<platform::skeleton::Armature>& Content() const { return content; }

  void Dispose() override;

 private:
  std::shared_ptr<platform::skeleton::Armature> content;
  std::array<std::shared_ptr<components::TrapSlotIcon>, totalTrapsSlots> icons;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
