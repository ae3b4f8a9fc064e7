// Reading the configuration rows.
#include "vodurozarorezi/hedgewick/info/detail/ConfigRows.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "vodurozarorezi/hedgewick/info/detail/ConfigValues.h"

namespace vodurozarorezi::hedgewick::info::detail {

namespace {

// Turns sections of the configuration document into lists of typed records. Each reader collects
// its row elements with Rows, narrows them by id where one kind is wanted, and lets ReadEach make
// and fill one record per element. The lists keep document order and are not sorted by LevelId or
// SlotId, so code that indexes by level depends on the order in the file. An empty root yields
// empty lists.
std::vector<XmlElement> Rows(const XmlElement& root, std::string_view section, std::string_view row) {
  if (root.Empty()) return {};
  std::vector<XmlElement> rows;
  // Goes through every section of that name, so rows split over repeated sections are joined in
  // document order.
  for (const auto& s : root.Children(section))
    for (const auto& r : s.Children(row)) rows.push_back(r);
  return rows;
}

// Ignores case, so "True" and "TRUE" count as true, while "1" or a text with blanks around it does
// not.
bool IsTrue(std::string text) {
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char can give for bytes beyond ASCII.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text == "true";
}

// Only the rows whose attribute is there and exactly the text.
std::vector<XmlElement> WithAttribute(const std::vector<XmlElement>& rows, std::string_view name,
                                      const std::string& text) {
  std::vector<XmlElement> kept;
  for (const auto& r : rows)
    if (r.HasAttribute(name) && r.Attribute(name) == text) kept.push_back(r);
  return kept;
}

// One new record of each row, filled from it, in the rows' order.
template <typename Info, typename Fill>
std::vector<std::shared_ptr<Info>> ReadEach(const std::vector<XmlElement>& rows, Fill fill) {
  std::vector<std::shared_ptr<Info>> list;
  for (const auto& e : rows) {
    // A fresh record for each element, so no two entries of a list share state.
    auto row = std::make_shared<Info>();
    fill(e, *row);
    list.push_back(row);
  }
  return list;
}

}  // namespace

// Speed keeps two decimals while health, attack, range and cooldown become whole: a speed of
// "1.256" is stored as 1.26 and a health of "10.5" as 11.
std::vector<std::shared_ptr<PlayerLevelInfo>> ReadPlayerLevels(const XmlElement& root) {
  return ReadEach<PlayerLevelInfo>(Rows(root, "playerLevel", "level"), [](const XmlElement& e, PlayerLevelInfo& row) {
    row.LevelId = ReadInt(e, "id");
    row.RequireXpLevel = ReadInt(e, "requireXpLevel");
    row.UpgradeCost = ReadInt(e, "upgradeCost");
    row.Health = ReadRounded(e, "health");
    row.Attack = ReadRounded(e, "attack");
    row.Range = ReadRounded(e, "range");
    row.Speed = ReadRounded(e, "speed", 2);
    row.UpgradeTime = ReadReal(e, "upgradeTime");
    row.AttackCooldown = ReadRounded(e, "attackCooldown");
    // Read as an integer although the field is a double, so a fraction is cut off, not rounded:
    // "12.9" gives 12.
    row.Energy = ReadInt(e, "energy");
  });
}

// Consumers take a slot by its place in the list, so the file's order decides which slot a row
// describes, not SlotId.
std::vector<std::shared_ptr<TrapSlotInfo>> ReadTrapSlots(const XmlElement& root) {
  return ReadEach<TrapSlotInfo>(Rows(root, "trapSlots", "trapSlot"), [](const XmlElement& e, TrapSlotInfo& row) {
    row.SlotId = ReadInt(e, "id");
    row.RequirePlayerLevel = ReadInt(e, "requirePlayerLevel");
  });
}

std::vector<std::shared_ptr<SkinInfo>> ReadSkins(const XmlElement& root) {
  return ReadEach<SkinInfo>(Rows(root, "skins", "skin"), [](const XmlElement& e, SkinInfo& row) {
    row.Id = ReadInt(e, "id");
    row.UpgradeCost = ReadInt(e, "upgradeCost");
    row.Available = IsTrue(e.Attribute("available"));
  });
}

// Value and price keep only their whole part, so a price of "4.99" would be stored as 4; the text
// is taken over unchanged.
std::vector<std::shared_ptr<GoldExchangePackageInfo>> ReadGoldExchangePackages(const XmlElement& root) {
  return ReadEach<GoldExchangePackageInfo>(Rows(root, "goldExchangePackages", "item"),
                                           [](const XmlElement& e, GoldExchangePackageInfo& row) {
                                             row.Id = ReadInt(e, "id");
                                             row.Text = e.Attribute("defaultText");
                                             row.Value = ReadInt(e, "value");
                                             row.Price = ReadInt(e, "price");
                                           });
}

std::vector<std::shared_ptr<TrapLevelInfo>> ReadTrapLevels(const XmlElement& root, std::int32_t trapId) {
  // Ids are compared as text, not as numbers: for trap 7 a row with trapId "7" is kept, one with
  // "07" or " 7" is not.
  const auto rows = WithAttribute(Rows(root, "traps", "level"), "trapId", std::to_string(trapId));
  return ReadEach<TrapLevelInfo>(rows, [](const XmlElement& e, TrapLevelInfo& row) {
    row.LevelId = ReadInt(e, "id");
    row.RequireXpLevel = ReadInt(e, "requireXpLevel");
    row.UpgradeCost = ReadInt(e, "upgradeCost");
    row.Health = ReadRounded(e, "health");
    row.Attack = ReadRounded(e, "attack");
    row.Range = ReadRounded(e, "range");
    row.Cooldown = ReadRounded(e, "cooldown");
    row.UpgradeTime = ReadReal(e, "upgradeTime");
  });
}

// Unlike trap levels, which are flat rows that each carry a trapId, minion levels are nested in
// their monster element, so the id is matched on the parent first and its children are gathered
// after.
std::vector<std::shared_ptr<MonsterLevelInfo>> ReadMonsterLevels(const XmlElement& root, std::int32_t monsterId) {
  std::vector<XmlElement> levels;
  for (const auto& monster : WithAttribute(Rows(root, "monsters", "monster"), "id", std::to_string(monsterId)))
    for (const auto& e : monster.Children("level")) levels.push_back(e);
  return ReadEach<MonsterLevelInfo>(levels, [](const XmlElement& e, MonsterLevelInfo& row) {
    row.LevelId = ReadInt(e, "id");
    // The real values of a minion are stored unrounded, unlike those of traps and heroes, so
    // fractions in the file reach the game as written.
    row.Xp = ReadReal(e, "xp");
    row.Health = ReadReal(e, "health");
    row.Attack = ReadReal(e, "attack");
    row.Cooldown = ReadInt(e, "cooldown");
    row.ProjectileCooldown = ReadInt(e, "projectileCooldown");
    row.Range = ReadReal(e, "range");
    row.Speed = ReadReal(e, "speed");
    row.EnergyReward = ReadInt(e, "energyReward");
  });
}

}  // namespace vodurozarorezi::hedgewick::info::detail
