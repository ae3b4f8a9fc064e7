// The static game tables of one run: the built-in hero, trap and minion records, the hero's
// skill-level rows, the trap slots, the skins and the coin packs, read from the configuration
// document, and the fixed experience table. Built once; consumers read rows or take copies.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/codec/XmlDocument.h"
#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/hedgewick/info/GoldExchangePackageInfo.h"
#include "vodurozarorezi/hedgewick/info/MonsterInfo.h"
#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"
#include "vodurozarorezi/hedgewick/info/PlayerLevelInfo.h"
#include "vodurozarorezi/hedgewick/info/SkinInfo.h"
#include "vodurozarorezi/hedgewick/info/TrapInfo.h"
#include "vodurozarorezi/hedgewick/info/TrapSlotInfo.h"

namespace vodurozarorezi::hedgewick::info {

class InfoManager : public platform::core::EventDispatcher {
 public:
  // The highest experience level of the table.
  static constexpr std::int32_t MAX_XP_LEVEL = 36;

  // Reads the hero levels, trap slots, skins and coin packs of the parsed configuration and
  // becomes the instance getInstance returns. DefaultInfo::SetDefaultInfo then adds the units.
  explicit InfoManager(platform::codec::XmlDocument configuration);
  ~InfoManager() override;

  // The instance made last (owned by the root); null before one exists or after it is gone.
  static InfoManager* getInstance();

  // The configuration's root element, from which the trap and minion records read their rows.
  platform::codec::XmlElement ConfigurationRoot() const { return configuration.Root(); }

  std::shared_ptr<PlayerInfo> GetPlayerInfo() const;
  // The first record of that kind: a copy, or the table's own record when clone is false.
  std::shared_ptr<TrapInfo> GetTrapInfoById(std::int32_t trapId, bool clone = true) const;
  std::shared_ptr<MonsterInfo> GetMonsterInfoById(std::int32_t id, bool clone = true) const;
  std::shared_ptr<SkinInfo> GetSkinInfoById(std::int32_t skinId) const;

  // The experience level: the smallest i with T[i] above xp, at least 1 and at most 36 (experience
  // at or beyond the table's end is level 36).
  static std::int32_t GetLevelFromExperience(std::int64_t xp);
  // T[level - 1] and T[level], the level clamped to 1..36.
  static std::int32_t GetCurrentXpLevel(std::int32_t level);
  static std::int32_t GetNextXpLevel(std::int32_t level);
  // How full the experience bar of xp's level is, 0 to 1 (1 beyond the table's end).
  static double GetXpLevelProgress(std::int64_t xp);

  std::shared_ptr<PlayerInfo> BrotherInfo = std::make_shared<PlayerInfo>();
  std::vector<std::shared_ptr<TrapInfo>> AllTrapInfo;
  std::vector<std::shared_ptr<MonsterInfo>> AllMonsterInfo;
  std::vector<std::shared_ptr<PlayerLevelInfo>> AllPlayerLevelInfo;
  std::vector<std::shared_ptr<TrapSlotInfo>> TrapSlotsInfo;
  std::vector<std::shared_ptr<SkinInfo>> SkinsInfo;
  std::vector<std::shared_ptr<GoldExchangePackageInfo>> GoldExchangePackages;

 private:
  platform::codec::XmlDocument configuration;
};

}  // namespace vodurozarorezi::hedgewick::info
