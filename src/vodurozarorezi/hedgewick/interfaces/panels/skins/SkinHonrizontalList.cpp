// The skin strip.
#include "vodurozarorezi/hedgewick/interfaces/panels/skins/SkinHonrizontalList.h"

#include "vodurozarorezi/hedgewick/interfaces/panels/TileStrip.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::skins {

// Filters the skin rows and turns the rest into tiles in a left-aligned container. Null rows and
// rows not marked Available get no tile, so tile positions can differ from row positions.
SkinHonrizontalList::SkinHonrizontalList(const std::vector<std::shared_ptr<info::SkinInfo>>& skins, double height)
    : container(TileStrip::Make(platform::controls::HorizontalAlign::Left)) {
  for (const auto& skin : skins)
    if (skin && skin->Available) TileStrip::Add(*container, tiles, std::make_shared<SkinIcon>(skin), *this, height);
}

SkinHonrizontalList::~SkinHonrizontalList() = default;

void SkinHonrizontalList::Dispose() {
  if (IsDisposed()) return;
  // Releases the tiles while this object, their event target, is still intact.
  TileStrip::Release(container, tiles, *this);
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::skins
