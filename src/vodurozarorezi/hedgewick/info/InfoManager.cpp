// The game tables: reading the configuration, lookups, copies and the experience table.
#include "vodurozarorezi/hedgewick/info/InfoManager.h"

#include <algorithm>
#include <array>

#include "vodurozarorezi/hedgewick/info/detail/ConfigRows.h"
#include "vodurozarorezi/hedgewick/info/detail/InfoCopy.h"

namespace vodurozarorezi::hedgewick::info {

namespace {

// The most recently built manager, not owned; null before the first one and after that one is
// destroyed.
InfoManager* current = nullptr;

// Experience level L covers [T[L-1], T[L]).
constexpr std::array<std::int32_t, InfoManager::MAX_XP_LEVEL + 1> XP_TABLE = {
    0,        1000,     6000,     10000,    18000,    30000,    48000,   72000,   93600,   121700,
    158200,   205700,   267400,   347600,   451900,   587500,   763800,  954800,  1145800, 1375000,
    1650000,  1980000,  2376000,  2851200,  3421400,  4105700,  4926800, 5912200, 7094600, 8513500,
    10216200, 12259400, 14711300, 17653600, 21184300, 25421200, 50000000};

// Without clone the caller shares the table's own record, and any edit changes it for every later
// lookup.
template <class T>
std::shared_ptr<T> FindById(const std::vector<std::shared_ptr<T>>& list, std::int32_t id, bool clone) {
  for (const auto& record : list)
    if (record && record->AssetTypeId == id) return clone ? detail::CopyInfo(record) : record;
  return nullptr;
}

}  // namespace

InfoManager::InfoManager(platform::codec::XmlDocument configuration) : configuration(std::move(configuration)) {
  current = this;
  // The parameter hides the member of the same name and has been moved from, so the body reads
  // through ConfigurationRoot(). The trap and monster tables are not filled here;
  // DefaultInfo::SetDefaultInfo appends them.
  const auto root = ConfigurationRoot();
  AllPlayerLevelInfo = detail::ReadPlayerLevels(root);
  TrapSlotsInfo = detail::ReadTrapSlots(root);
  SkinsInfo = detail::ReadSkins(root);
  GoldExchangePackages = detail::ReadGoldExchangePackages(root);
}

InfoManager::~InfoManager() {
  // A newer manager may have taken over, and its pointer must survive the end of an older one.
  if (current == this) current = nullptr;
}

InfoManager* InfoManager::getInstance() { return current; }

std::shared_ptr<PlayerInfo> InfoManager::GetPlayerInfo() const { return detail::CopyInfo(BrotherInfo); }

std::shared_ptr<TrapInfo> InfoManager::GetTrapInfoById(std::int32_t trapId, bool clone) const {
  return FindById(AllTrapInfo, trapId, clone);
}

std::shared_ptr<MonsterInfo> InfoManager::GetMonsterInfoById(std::int32_t id, bool clone) const {
  return FindById(AllMonsterInfo, id, clone);
}

// Matches the skin's Id and returns the shared table entry, with no option to copy.
std::shared_ptr<SkinInfo> InfoManager::GetSkinInfoById(std::int32_t skinId) const {
  for (const auto& skin : SkinsInfo)
    if (skin && skin->Id == skinId) return skin;
  return nullptr;
}

std::int32_t InfoManager::GetLevelFromExperience(std::int64_t xp) {
  // Counts the thresholds not above xp: 999 gives 1 and 1000 gives 2. Negative xp counts 0 and is
  // raised to level 1; xp past the last threshold is held at MAX_XP_LEVEL.
  const auto above = std::upper_bound(XP_TABLE.begin(), XP_TABLE.end(), xp);
  const auto level = static_cast<std::int32_t>(above - XP_TABLE.begin());
  return std::clamp(level, 1, MAX_XP_LEVEL);
}

// Takes a level and returns the experience at which it starts: level 3 gives 6000.
std::int32_t InfoManager::GetCurrentXpLevel(std::int32_t level) {
  return XP_TABLE[static_cast<std::size_t>(std::clamp(level, 1, MAX_XP_LEVEL) - 1)];
}

std::int32_t InfoManager::GetNextXpLevel(std::int32_t level) {
  // The table has one entry more than there are levels, so the top level still has an end to read.
  return XP_TABLE[static_cast<std::size_t>(std::clamp(level, 1, MAX_XP_LEVEL))];
}

double InfoManager::GetXpLevelProgress(std::int64_t xp) {
  const std::int32_t level = GetLevelFromExperience(xp);
  const double start = GetCurrentXpLevel(level);
  const double end = GetNextXpLevel(level);
  // For xp 3500 the level is 2, from 1000 to 6000, giving 0.5. The clamp covers xp below zero or
  // past the table's end.
  return std::clamp((static_cast<double>(xp) - start) / (end - start), 0.0, 1.0);
}

}  // namespace vodurozarorezi::hedgewick::info
