// The strip of trap tiles: one tile per trap kind of the given list, in its order, each built
// from the save (owned level, running upgrade) and the kind's level rows. Re-sends a tile's
// "item_tapped" with the tile. The owner sizes and places the scroll container.
#pragma once

#include <memory>
#include <vector>

#include "platform/controls/ScrollContainer.h"
#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/hedgewick/info/TrapInfo.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/traps/TrapIcon.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::traps {

class TrapHonrizontalList : public platform::core::EventDispatcher {
 public:
  // What a tile of this trap shows: its action, level, price, required experience level and the
  // running upgrade (null for none).
  struct TileChoice {
    std::int32_t actionType = 0;
    std::int32_t level = 0;
    std::int32_t price = 0;
    std::int32_t requiredXpLevel = 0;
    std::shared_ptr<shop::ShopItemInfo> upgrade;
  };
  static TileChoice ChooseTile(const info::TrapInfo& trap);

  explicit TrapHonrizontalList(const std::vector<std::shared_ptr<info::TrapInfo>>& traps, double height = 0);
  ~TrapHonrizontalList() override;

  const std::shared_ptr<platform::controls::ScrollContainer>& GetScrollContainer() const { return container; }
  const std::vector<std::shared_ptr<TrapIcon>>& Tiles() const { return tiles; }
  void Dispose();

 private:
  std::shared_ptr<platform::controls::ScrollContainer> container;
  std::vector<std::shared_ptr<TrapIcon>> tiles;
  bool disposed = false;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::traps
