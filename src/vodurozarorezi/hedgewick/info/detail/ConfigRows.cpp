// Reading the configuration rows.
#include "vodurozarorezi/hedgewick/info/detail/ConfigRows.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "vodurozarorezi/hedgewick/info/detail/ConfigValues.h"

namespace vodurozarorezi::hedgewick::info::detail {

namespace {

std::vector<XmlElement> Rows(const XmlElement& root, std::string_view section, std::string_view row) {
  if (root.Empty()) return {};
  std::vector<XmlElement> rows;
  for (const auto& s : root.Children(section))
    for (const auto& r : s.Children(row)) rows.push_back(r);
  return rows;
}

bool IsTrue(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text == "true";
}

}  // namespace

std::vector<std::shared_ptr<PlayerLevelInfo>> ReadPlayerLevels(const XmlElement& root) {
  std::vector<std::shared_ptr<PlayerLevelInfo>> list;
  for (const auto& e : Rows(root, "playerLevel", "level")) {
    auto row = std::make_shared<PlayerLevelInfo>();
    row->LevelId = ReadInt(e, "id");
    row->RequireXpLevel = ReadInt(e, "requireXpLevel");
    row->UpgradeCost = ReadInt(e, "upgradeCost");
    row->Health = ReadRounded(e, "health");
    row->Attack = ReadRounded(e, "attack");
    row->Range = ReadRounded(e, "range");
    row->Speed = ReadRounded(e, "speed", 2);
    row->UpgradeTime = ReadReal(e, "upgradeTime");
    row->AttackCooldown = ReadRounded(e, "attackCooldown");
    row->Energy = ReadInt(e, "energy");
    list.push_back(row);
  }
  return list;
}

std::vector<std::shared_ptr<TrapSlotInfo>> ReadTrapSlots(const XmlElement& root) {
  std::vector<std::shared_ptr<TrapSlotInfo>> list;
  for (const auto& e : Rows(root, "trapSlots", "trapSlot")) {
    auto row = std::make_shared<TrapSlotInfo>();
    row->SlotId = ReadInt(e, "id");
    row->RequirePlayerLevel = ReadInt(e, "requirePlayerLevel");
    list.push_back(row);
  }
  return list;
}

std::vector<std::shared_ptr<SkinInfo>> ReadSkins(const XmlElement& root) {
  std::vector<std::shared_ptr<SkinInfo>> list;
  for (const auto& e : Rows(root, "skins", "skin")) {
    auto row = std::make_shared<SkinInfo>();
    row->Id = ReadInt(e, "id");
    row->UpgradeCost = ReadInt(e, "upgradeCost");
    row->Available = IsTrue(e.Attribute("available"));
    list.push_back(row);
  }
  return list;
}

std::vector<std::shared_ptr<GoldExchangePackageInfo>> ReadGoldExchangePackages(const XmlElement& root) {
  std::vector<std::shared_ptr<GoldExchangePackageInfo>> list;
  for (const auto& e : Rows(root, "goldExchangePackages", "item")) {
    auto row = std::make_shared<GoldExchangePackageInfo>();
    row->Id = ReadInt(e, "id");
    row->Text = e.Attribute("defaultText");
    row->Value = ReadInt(e, "value");
    row->Price = ReadInt(e, "price");
    list.push_back(row);
  }
  return list;
}

std::vector<std::shared_ptr<TrapLevelInfo>> ReadTrapLevels(const XmlElement& root, std::int32_t trapId) {
  const std::string id = std::to_string(trapId);
  std::vector<std::shared_ptr<TrapLevelInfo>> list;
  for (const auto& e : Rows(root, "traps", "level")) {
    if (!e.HasAttribute("trapId") || e.Attribute("trapId") != id) continue;
    auto row = std::make_shared<TrapLevelInfo>();
    row->LevelId = ReadInt(e, "id");
    row->RequireXpLevel = ReadInt(e, "requireXpLevel");
    row->UpgradeCost = ReadInt(e, "upgradeCost");
    row->Health = ReadRounded(e, "health");
    row->Attack = ReadRounded(e, "attack");
    row->Range = ReadRounded(e, "range");
    row->Cooldown = ReadRounded(e, "cooldown");
    row->UpgradeTime = ReadReal(e, "upgradeTime");
    list.push_back(row);
  }
  return list;
}

std::vector<std::shared_ptr<MonsterLevelInfo>> ReadMonsterLevels(const XmlElement& root, std::int32_t monsterId) {
  const std::string id = std::to_string(monsterId);
  std::vector<std::shared_ptr<MonsterLevelInfo>> list;
  for (const auto& monster : Rows(root, "monsters", "monster")) {
    if (!monster.HasAttribute("id") || monster.Attribute("id") != id) continue;
    for (const auto& e : monster.Children("level")) {
      auto row = std::make_shared<MonsterLevelInfo>();
      row->LevelId = ReadInt(e, "id");
      row->Xp = ReadReal(e, "xp");
      row->Health = ReadReal(e, "health");
      row->Attack = ReadReal(e, "attack");
      row->Cooldown = ReadInt(e, "cooldown");
      row->ProjectileCooldown = ReadInt(e, "projectileCooldown");
      row->Range = ReadReal(e, "range");
      row->Speed = ReadReal(e, "speed");
      row->EnergyReward = ReadInt(e, "energyReward");
      list.push_back(row);
    }
  }
  return list;
}

}  // namespace vodurozarorezi::hedgewick::info::detail
