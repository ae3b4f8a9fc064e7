// The eight language files: the English key set everywhere, the same placeholders in every
// translation, and the key-set comparison itself.
#include <gtest/gtest.h>

#include <regex>

#include "tests/tools/assetc/Paths.h"
#include "tools/assetc/Files.h"
#include "tools/assetc/LanguageFile.h"

namespace tools::assetc {
namespace {

// Checks the built language files with English as the reference for keys and placeholders. Built
// loads one file by its culture code, and the first two tests run their comparison over this list.
// The last two need no built files: one writes small XML fixtures to see what CompareKeySets and
// Load report, the other feeds byte strings to DecodeUtf8. A new language must be added here,
// because the number of .xml files in the folder has to equal the length of this list.
const char* const CULTURES[] = {"de", "en", "es", "fr", "it", "pt", "ru", "zh"};

LanguageFile Built(const std::string& culture) {
  return LanguageFile::Load(test::AssetsDir() / "lang" / (culture + ".xml"));
}

TEST(LanguageFileTest, EveryFileHasExactlyTheEnglishKeySet) {
  const LanguageFile english = Built("en");
  EXPECT_GT(english.entries.size(), 100u);
  for (const char* culture : CULTURES) {
    SCOPED_TRACE(culture);
    const LanguageFile file = Built(culture);
    // Comparing with an empty list makes a failure print the problems themselves.
    EXPECT_EQ(CompareKeySets(english, file), std::vector<std::string>{});
    for (const auto& e : file.entries) EXPECT_FALSE(e.text.empty()) << e.key;
  }
  EXPECT_EQ(ListFiles(test::AssetsDir() / "lang", ".xml").size(), std::size(CULTURES));
}

// Collects the distinct placeholders, so order and repeats do not count: "{1} of {0}, {1}" gives
// {0} and {1}.
std::set<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder(R"(\{[0-9]+\})");
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) found.insert(it->str());
  return found;
}

// A translation that drops or invents a "{n}" would show a raw placeholder or lose a number.
TEST(LanguageFileTest, TranslationsKeepTheEnglishPlaceholders) {
  const LanguageFile english = Built("en");
  std::map<std::string, std::string> englishText;
  for (const auto& e : english.entries) englishText[e.key] = e.text;
  for (const char* culture : CULTURES) {
    // entries is a data member, so the loop's reference to it keeps the temporary LanguageFile
    // alive until the loop ends.
    for (const auto& e : Built(culture).entries) {
      // A key that English lacks gets an empty English text here, so it fails only if its
      // translation has a placeholder.
      EXPECT_EQ(Placeholders(e.text), Placeholders(englishText[e.key])) << culture << ": " << e.key;
    }
  }
}

TEST(LanguageFileTest, KeysTheGameBuildsFromIdsArePresent) {
  const auto keys = Built("en").Keys();
  // The list comes to 5 fixed keys, 8 language names, 12 skins and 9 traps with two keys each: 5 +
  // 8 + 24 + 18 = 55.
  std::vector<std::string> wanted = {"Season_Spring", "Season_Summer", "Season_Fall", "Season_Winter",
                                     "Tutorial.BrotherName"};
  for (const char* c : CULTURES) wanted.push_back(std::string("Settings.Lang.") + c);
  for (int skin = 0; skin <= 11; ++skin) {
    wanted.push_back("Skin.Name." + std::to_string(skin));
    wanted.push_back("Skin.Desc." + std::to_string(skin));
  }
  for (int trap = 500; trap <= 508; ++trap) {
    wanted.push_back("Trap.Name." + std::to_string(trap));
    wanted.push_back("Trap.Desc." + std::to_string(trap));
  }
  for (const auto& k : wanted) EXPECT_TRUE(keys.count(k)) << k;
}

TEST(LanguageFileTest, ComparisonNamesMissingAndExtraKeys) {
  const auto dir = test::OutputDir() / "lang-fixture";
  WriteText(dir / "en.xml",
            R"(<?xml version="1.0"?><lang><resource name="A">a</resource><resource name="B">b</resource></lang>)");
  WriteText(
      dir / "fr.xml",
      R"(<?xml version="1.0"?><lang><group><resource name="A">a</resource></group><resource name="C">c</resource></lang>)");
  WriteText(dir / "it.xml",
            R"(<?xml version="1.0"?><lang><resource name="A">a</resource><resource name="A">b</resource></lang>)");
  // In fr.xml the key A sits inside a group and is still found, so nesting does not change a key.
  const auto problems = CompareKeySets(LanguageFile::Load(dir / "en.xml"), LanguageFile::Load(dir / "fr.xml"));
  EXPECT_EQ(problems, (std::vector<std::string>{"fr.xml: missing B", "fr.xml: extra C"}));
  EXPECT_THROW(LanguageFile::Load(dir / "it.xml"), AssetError);
}

TEST(LanguageFileTest, Utf8Decoding) {
  // One character each of one, two, three and four bytes.
  EXPECT_EQ(DecodeUtf8("aé中😀"), (std::vector<char32_t>{U'a', U'é', U'中', U'😀'}));
  EXPECT_THROW(DecodeUtf8("\xC3"), AssetError);
  // 0xE4 announces a sequence of three bytes, but 0x41 is no continuation byte; the case above
  // ends right after its lead byte.
  EXPECT_THROW(DecodeUtf8("\xE4\x41\x41"), AssetError);
}

}  // namespace
}  // namespace tools::assetc
