// The strip of skin tiles: one per offered skin row, in the table's order, scaled to the strip's
// height. Re-sends a tile's "item_tapped" with the tile.
#pragma once

#include <memory>
#include <vector>

#include "platform/controls/ScrollContainer.h"
#include "platform/display/Sprite.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/skins/SkinIcon.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::skins {

class SkinHonrizontalList : public platform::display::Sprite {
 public:
  SkinHonrizontalList(const std::vector<std::shared_ptr<info::SkinInfo>>& skins, double height);
  ~SkinHonrizontalList() override;

  const std::shared_ptr<platform::controls::ScrollContainer>& GetScrollContainer() const { return container; }
  const std::vector<std::shared_ptr<SkinIcon>>& Tiles() const { return tiles; }
  void Dispose() override;

 private:
  std::shared_ptr<platform::controls::ScrollContainer> container;
  std::vector<std::shared_ptr<SkinIcon>> tiles;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::skins
