// The trap strip and the choice of each tile.
#include "vodurozarorezi/hedgewick/interfaces/panels/traps/TrapHonrizontalList.h"

#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPurchase.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/TileStrip.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/traps/TrapActionType.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::traps {

// Decides what each trap's tile offers from the hero's owned level, the running upgrade and the
// trap's level rows, then builds the tiles from those choices. Row 0 prices the unlock, and row n
// prices the step up from owned level n. The choice is made once, while the strip is built, so a
// later change in the save needs a new strip to show.
TrapHonrizontalList::TileChoice TrapHonrizontalList::ChooseTile(const info::TrapInfo& trap) {
  TileChoice choice;
  auto hero = ShopPurchase::Hero();
  auto upgrades = ShopPurchase::Upgrades();
  const auto& rows = trap.TrapLevelsInfo;
  const auto count = static_cast<std::int32_t>(rows.size());
  auto row = [&rows, count](std::int32_t i) { return i >= 0 && i < count ? rows[i] : nullptr; };
  // A negative id is ruled out before the cast, which would turn it into a huge unsigned id.
  const auto owned =
      hero && trap.AssetTypeId >= 0 ? hero->GetTrap(static_cast<std::uint32_t>(trap.AssetTypeId)) : nullptr;
  if (!owned) {
    choice.actionType = TrapActionType::BUY;
    // Marks a trap that is not owned; the tile raises it to 0 where a countdown needs a level.
    choice.level = -1;
    if (auto first = row(0)) {
      choice.price = first->UpgradeCost;
      choice.requiredXpLevel = first->RequireXpLevel;
    }
    return choice;
  }
  const auto level = static_cast<std::int32_t>(owned->TrapLvl);
  // With 5 rows, level 5 has no row left to pay for, so price and required level stay 0.
  if (level >= count) {
    choice.actionType = TrapActionType::SELECT;
    choice.level = level;
    return choice;
  }
  choice.actionType = TrapActionType::UPGRADE;
  choice.requiredXpLevel = row(level) ? row(level)->RequireXpLevel : 0;
  choice.upgrade = upgrades ? upgrades->GetTrapUpgrade(trap.AssetTypeId) : nullptr;
  // Shows the tile as if the upgrade were done: level 2 under upgrade gives level 3 and the price
  // in row 3. At level 4 of 5 rows there is no row 5, so the price is 0.
  if (choice.upgrade) {
    choice.level = level + 1;
    choice.price = row(level + 1) ? row(level + 1)->UpgradeCost : 0;
  } else {
    choice.level = level;
    choice.price = row(level) ? row(level)->UpgradeCost : 0;
  }
  return choice;
}

TrapHonrizontalList::TrapHonrizontalList(const std::vector<std::shared_ptr<info::TrapInfo>>& traps, double height)
    : container(TileStrip::Make(platform::controls::HorizontalAlign::Center)) {
  for (const auto& trap : traps) {
    // A null entry gets no tile, so tiles can be fewer than traps.
    if (!trap) continue;
    const auto choice = ChooseTile(*trap);
    const std::string asset = ShopArt::AssetName(trap->AssetTypeId);
    TileStrip::Add(
        *container, tiles,
        std::make_shared<TrapIcon>(trap->AssetTypeId, ShopArt::Picture("TrapIcons/" + asset),
                                   ShopArt::Text("Trap.Name." + std::to_string(trap->AssetTypeId)), choice.price,
                                   choice.actionType, choice.level, choice.upgrade, false, choice.requiredXpLevel),
        *this, height);
  }
}

TrapHonrizontalList::~TrapHonrizontalList() { Dispose(); }

void TrapHonrizontalList::Dispose() {
  if (disposed) return;
  disposed = true;
  TileStrip::Release(container, tiles, *this);
  RemoveAllEventListeners();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::traps
