// The deals list.
#include "vodurozarorezi/hedgewick/shop/ShopRecommendationManager.h"

#include <algorithm>

#include "platform/core/NumberConversion.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/hedgewick/shop/IShopRoot.h"

namespace vodurozarorezi::hedgewick::shop {

namespace {

using Entries = std::vector<std::shared_ptr<ShopItemInfo>>;

// Builds a fresh entry for one deal; the time is cut to a whole number by ToInt32, and isUpgrade
// tells a further level of something owned (true) from a first purchase (false).
std::shared_ptr<ShopItemInfo> Entry(std::int32_t type, std::int32_t assetId, std::int32_t toLevel, double upgradeTime,
                                    std::int32_t cost, bool isUpgrade) {
  auto item = std::make_shared<ShopItemInfo>();  // draws its seed in [0, 20)
  item->Type = type;
  item->AssetId = assetId;
  item->ToLevel = toLevel;
  item->UpgradeTime = platform::core::ToInt32(upgradeTime);
  item->Cost = cost;
  item->IsUpgrade = isUpgrade;
  return item;
}

// Gives null past the end of the table, which the callers read as "no next step". With 10 rows, a
// hero at level 10 asks for index 10 and gets no deal.
template <class Row>
std::shared_ptr<Row> RowAt(const std::vector<std::shared_ptr<Row>>& rows, std::uint32_t index) {
  return index < rows.size() ? rows[index] : nullptr;
}

// Relies on in.hero being set, which GetRecommendation checks before calling any of these helpers.
void AddHero(const ShopRecommendationManager::Inputs& in, Entries& out) {
  if (!in.playerLevels) return;
  // The current level serves as the index of the next step, because the first level's row is at
  // index 0: a hero at level 3 gets rows[3], the fourth row.
  auto row = RowAt(*in.playerLevels, in.hero->Level);
  // Missing upgrade data counts as a running upgrade, so no level is offered that might already be
  // in progress.
  const bool heroUpgrading = !in.upgrades || in.upgrades->PlayerUpgradeInfo != nullptr;
  if (row && row->RequireXpLevel <= in.xpLevel && !heroUpgrading)
    out.push_back(
        Entry(ShopItemInfo::TYPE_PLAYER, in.hero->SkinId, row->LevelId, row->UpgradeTime, row->UpgradeCost, true));
}

bool TrapUpgrading(const ShopRecommendationManager::Inputs& in, std::uint32_t trapId) {
  if (!in.upgrades) return true;
  return std::any_of(in.upgrades->Traps.begin(), in.upgrades->Traps.end(),
                     [trapId](const auto& item) { return item && item->AssetId == static_cast<std::int32_t>(trapId); });
}

// Searches by AssetTypeId, since a trap's position in the table need not match its id. The caller
// must have checked in.traps.
std::shared_ptr<info::TrapInfo> TrapTable(const ShopRecommendationManager::Inputs& in, std::uint32_t trapId) {
  for (const auto& trap : *in.traps)
    if (trap && trap->AssetTypeId == static_cast<std::int32_t>(trapId)) return trap;
  return nullptr;
}

void AddOwnedTraps(const ShopRecommendationManager::Inputs& in, Entries& out) {
  for (const auto& owned : in.hero->Traps) {
    if (!owned || TrapUpgrading(in, owned->TrapId)) continue;
    auto table = TrapTable(in, owned->TrapId);
    // An owned trap still at level 0 gets row 0 here, yet is listed as an upgrade because it is
    // already owned.
    auto row = table ? RowAt(table->TrapLevelsInfo, owned->TrapLvl) : nullptr;
    if (row && row->RequireXpLevel <= in.xpLevel)
      out.push_back(Entry(ShopItemInfo::TYPE_TRAP, static_cast<std::int32_t>(owned->TrapId), row->LevelId,
                          row->UpgradeTime, row->UpgradeCost, true));
  }
}

void AddNewTraps(const ShopRecommendationManager::Inputs& in, Entries& out) {
  for (const auto& trap : *in.traps) {
    // The negative test must come before the cast: -1 would become 4294967295 and be looked up as
    // a real trap id.
    if (!trap || trap->AssetTypeId < 0 || in.hero->GetTrap(static_cast<std::uint32_t>(trap->AssetTypeId))) continue;
    auto row = RowAt(trap->TrapLevelsInfo, 0);
    if (row && row->RequireXpLevel <= in.xpLevel)
      out.push_back(
          Entry(ShopItemInfo::TYPE_TRAP, trap->AssetTypeId, row->LevelId, row->UpgradeTime, row->UpgradeCost, false));
  }
}

void AddSkins(const ShopRecommendationManager::Inputs& in, Entries& out) {
  if (!in.skins) return;
  const auto& owned = in.hero->PurchasedSkins;
  for (const auto& skin : *in.skins) {
    // Unlike the hero and the traps, skins are not held back by xpLevel; availability and
    // ownership alone decide.
    if (!skin || !skin->Available || std::find(owned.begin(), owned.end(), skin->Id) != owned.end()) continue;
    auto item = Entry(ShopItemInfo::TYPE_SKIN, skin->Id, 0, 0, skin->UpgradeCost, false);
    // Lifts the seed from [0, 20) to [13, 33): a trap with seed 5 comes before every skin, while
    // one with seed 18 can still follow a skin at 14.5.
    item->RandomSeed += ShopRecommendationManager::SKIN_SEED_OFFSET;
    out.push_back(item);
  }
}

}  // namespace

std::vector<std::shared_ptr<ShopItemInfo>> ShopRecommendationManager::GetRecommendation(const Inputs& in,
                                                                                        std::int32_t sortMode) {
  Entries out;
  if (!in.hero) return out;
  // The order of these calls shows in the result: the sort is stable, so equal keys keep hero,
  // owned traps, new traps, skins. An unknown sortMode leaves exactly this order.
  AddHero(in, out);
  if (in.traps) {
    AddOwnedTraps(in, out);
    AddNewTraps(in, out);
  }
  AddSkins(in, out);
  auto by = [&out](auto key) {
    std::stable_sort(out.begin(), out.end(), [key](const auto& a, const auto& b) { return key(*a) < key(*b); });
  };
  if (sortMode == SortAscending) by([](const ShopItemInfo& i) { return static_cast<double>(i.Cost); });
  // Negating the key, rather than reversing an ascending list, keeps ties in their order: hero
  // 300, trap 100, skin 300 becomes hero 300, skin 300, trap 100.
  if (sortMode == SortDescending) by([](const ShopItemInfo& i) { return -static_cast<double>(i.Cost); });
  if (sortMode == SortRandom) by([](const ShopItemInfo& i) { return i.RandomSeed; });
  return out;
}

std::vector<std::shared_ptr<ShopItemInfo>> ShopRecommendationManager::GetRecommendation(std::int32_t sortMode) {
  auto* root = IShopRoot::getInstance();
  auto* tables = info::InfoManager::getInstance();
  if (!root || !tables) return {};
  Inputs in;
  in.hero = root->BrotherUpgrade();
  if (!in.hero) return {};
  in.xpLevel = info::InfoManager::GetLevelFromExperience(in.hero->Experience);
  in.upgrades = root->ShopTimeBasedUpgradeManager();
  // These pointers refer straight to the game tables without copying them; they are needed only
  // until the call below returns, as the entries hold their own values.
  in.playerLevels = &tables->AllPlayerLevelInfo;
  in.traps = &tables->AllTrapInfo;
  in.skins = &tables->SkinsInfo;
  return GetRecommendation(in, sortMode);
}

}  // namespace vodurozarorezi::hedgewick::shop
