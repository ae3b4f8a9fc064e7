// The enciphered configuration file: it deciphers with the key to the source document, and
// the document holds the rows the game needs with a sound progression.
#include <gtest/gtest.h>

#include <map>
#include <pugixml.hpp>

#include "tests/tools/assetc/Paths.h"
#include "tools/assetc/ConfigCipher.h"
#include "tools/assetc/Files.h"

namespace tools::assetc {
namespace {

const std::string KEY = ReadConfigKey(HW_CONFIG_KEY_FILE);

TEST(ConfigCipherTest, BuiltFileDeciphersToTheSourceDocument) {
  const std::string dat = ReadText(test::AssetsDir() / "config" / "Hedgewick.dat");
  const std::string source = ReadText(test::SourceDir() / "config" / "Hedgewick.xml");
  ASSERT_EQ(dat.size(), source.size() * 2);
  EXPECT_EQ(dat.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(DecipherConfig(dat, KEY), source);
}

// The key is its 16 characters' bytes; reading the same text as 8 hexadecimal bytes gives
// a different key that deciphers nothing readable.
TEST(ConfigCipherTest, KeyIsUsedAsTextNotAsHexadecimal) {
  const std::string dat = ReadText(test::AssetsDir() / "config" / "Hedgewick.dat");
  std::string hexKey;
  for (std::size_t i = 0; i + 1 < KEY.size(); i += 2)
    hexKey += static_cast<char>(std::stoi(KEY.substr(i, 2), nullptr, 16));
  EXPECT_NE(DecipherConfig(dat, hexKey).rfind("<?xml", 0), 0u);
  EXPECT_EQ(DecipherConfig(dat, KEY).rfind("<?xml", 0), 0u);
}

TEST(ConfigCipherTest, MalformedInputIsAnError) {
  EXPECT_THROW(DecipherConfig("abc", KEY), AssetError);
  EXPECT_THROW(DecipherConfig("zz", KEY), AssetError);
  const auto shortKey = test::OutputDir() / "short-key.txt";
  WriteText(shortKey, "1234\n");
  EXPECT_THROW(ReadConfigKey(shortKey), AssetError);
}

class ConfigDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(doc.load_string(DecipherConfig(ReadText(test::AssetsDir() / "config" / "Hedgewick.dat"), KEY).c_str()));
    root = doc.document_element();
  }
  pugi::xml_document doc;
  pugi::xml_node root;
};

// Rows are in level order with ids equal to their position, and costs and times never fall.
void ExpectProgression(const std::vector<pugi::xml_node>& rows, const char* what) {
  SCOPED_TRACE(what);
  ASSERT_FALSE(rows.empty());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].attribute("id").as_int(), static_cast<int>(i + 1));
    if (i == 0) continue;
    EXPECT_GE(rows[i].attribute("upgradeCost").as_double(), rows[i - 1].attribute("upgradeCost").as_double());
    EXPECT_GT(rows[i].attribute("upgradeTime").as_double(), rows[i - 1].attribute("upgradeTime").as_double());
    EXPECT_GE(rows[i].attribute("requireXpLevel").as_int(), rows[i - 1].attribute("requireXpLevel").as_int());
    EXPECT_LE(rows[i].attribute("requireXpLevel").as_int(), 36);
  }
  // Minutes early, hours late.
  EXPECT_LE(rows[1].attribute("upgradeTime").as_double(), 30 * 60000.0);
  EXPECT_GE(rows.back().attribute("upgradeTime").as_double(), 6 * 3600000.0);
}

TEST_F(ConfigDocumentTest, HeroTrapsSlotsSkinsAndPacks) {
  std::vector<pugi::xml_node> hero;
  for (auto l : root.child("playerLevel").children("level")) hero.push_back(l);
  ExpectProgression(hero, "hero");
  for (auto l : hero) EXPECT_GT(l.attribute("speed").as_double(), 0);

  std::map<int, std::vector<pugi::xml_node>> traps;
  for (auto l : root.child("traps").children("level")) traps[l.attribute("trapId").as_int()].push_back(l);
  ASSERT_EQ(traps.size(), 9u);
  for (int id = 500; id <= 508; ++id) {
    ExpectProgression(traps[id], ("trap " + std::to_string(id)).c_str());
    for (auto l : traps[id]) EXPECT_GT(l.attribute("attack").as_double(), 0);
  }
  // The dog has no built-in health; its rows must give it one.
  for (auto l : traps[506]) EXPECT_GT(l.attribute("health").as_double(), 0);

  std::vector<int> slots;
  for (auto s : root.child("trapSlots").children("trapSlot"))
    slots.push_back(s.attribute("requirePlayerLevel").as_int());
  ASSERT_EQ(slots.size(), 5u);
  EXPECT_EQ(slots[0], 1);
  EXPECT_TRUE(std::is_sorted(slots.begin(), slots.end()));
  EXPECT_LE(slots.back(), static_cast<int>(hero.size()));

  std::vector<int> skins;
  for (auto s : root.child("skins").children("skin")) skins.push_back(s.attribute("id").as_int());
  EXPECT_EQ(skins, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  int packs = 0;
  for (auto p : root.child("goldExchangePackages").children("item")) {
    ++packs;
    EXPECT_GT(p.attribute("value").as_int(), 0);
    EXPECT_GT(p.attribute("price").as_int(), 0);
    EXPECT_STRNE(p.attribute("defaultText").value(), "");
  }
  EXPECT_GE(packs, 3);
}

// Paces drop by up to 4.8 in later years, so every pace stays above it; the dragon and the
// snail get pace and health only from here.
TEST_F(ConfigDocumentTest, EveryMinionKindHasALevelOneRowWithAPaceAbove4_8) {
  std::map<int, pugi::xml_node> first;
  for (auto m : root.child("monsters").children("monster")) first[m.attribute("id").as_int()] = m.child("level");
  ASSERT_EQ(first.size(), 17u);
  for (int id = 1000; id <= 1016; ++id) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(first[id]);
    EXPECT_GT(first[id].attribute("speed").as_double(), 4.8);
    EXPECT_GT(first[id].attribute("health").as_double(), 0);
    EXPECT_GT(first[id].attribute("xp").as_double(), 0);
  }
  for (int thrower : {1005, 1012, 1013}) EXPECT_GT(first[thrower].attribute("projectileCooldown").as_int(), 0);
}

}  // namespace
}  // namespace tools::assetc
