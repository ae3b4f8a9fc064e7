// The string table: lookups, empty (nil) entries, missing keys, duplicates, nesting, replacement.
#include <gtest/gtest.h>

#include "vodurozarorezi/resources/Resources.h"

namespace vodurozarorezi::resources {
namespace {

// Wraps the entries in a root that declares the xsi prefix, without which xsi:nil would be an
// undeclared name. Text that does not parse fails the test and yields null.
std::shared_ptr<const platform::codec::XmlDocument> Doc(const std::string& body) {
  const std::string text = R"(<?xml version="1.0" encoding="utf-8" standalone="yes"?>
<lang xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)" +
                           body + "</lang>";
  auto doc = platform::codec::XmlDocument::Parse(text);
  // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. The error is
  // read only when the check fails, since the streamed message is not evaluated otherwise.
  EXPECT_TRUE(doc) << doc.Error().message;
  return doc ? std::make_shared<const platform::codec::XmlDocument>(doc.Value()) : nullptr;
}

class ResourcesTest : public ::testing::Test {
 protected:
  // The table is static and outlives a test, so it is dropped here to keep one test's entries out
  // of the next.
  void TearDown() override { Resources::Init(nullptr); }
};

TEST_F(ResourcesTest, LooksUpTextsByKey) {
  Resources::Init(Doc(R"(
    <resource name="Button.Close">Close</resource>
    <resource name="Chat.Format">{0}: says hi</resource>
    <resource name="Skin.Name.1" xsi:nil="true" />
    <resource name="HomeScreen.Rate.Title">Rate us</resource>
    <resource name="Homescreen.Shop">Shop</resource>
    <resource name="Settings.Lang.ru">Русский</resource>)"));
  // The optional separates a key with empty text from a key that is absent, and the two spellings
  // HomeScreen and Homescreen are distinct prefixes.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"Button.Close", "Close"},
      {"Chat.Format", "{0}: says hi"},
      {"Skin.Name.1", ""},  // nil: the key exists with the empty text
      {"HomeScreen.Rate.Title", "Rate us"},
      {"Homescreen.Shop", "Shop"},
      {"homescreen.shop", std::nullopt},  // keys are case-sensitive
      {"Settings.Lang.ru", "Русский"},
      {"Warning.CouldNotConnect", std::nullopt},
  };
  for (const auto& [key, text] : cases) EXPECT_EQ(Resources::GetValue(key), text) << key;
}

TEST_F(ResourcesTest, LastDuplicateWinsAndNestedEntriesAreRead) {
  Resources::Init(Doc(R"(
    <resource name="Year.Title">First</resource>
    <group><resource name="WaveBar.Text">Nested</resource></group>
    <resource name="Year.Title">Second</resource>)"));
  EXPECT_EQ(Resources::GetValue("Year.Title"), "Second");
  EXPECT_EQ(Resources::GetValue("WaveBar.Text"), "Nested");
}

TEST_F(ResourcesTest, EachInitReplacesTheWholeTable) {
  Resources::Init(Doc(R"(<resource name="Loading">Loading</resource><resource name="OnlyEn">x</resource>)"));
  // Kept in a variable because the check on LanguageXml compares shared pointers: it passes for
  // this very document, not for an equal copy.
  auto german = Doc(R"(<resource name="Loading">Wird geladen</resource>)");
  Resources::Init(german);
  EXPECT_EQ(Resources::GetValue("Loading"), "Wird geladen");
  // No fallback per key to an earlier file.
  EXPECT_EQ(Resources::GetValue("OnlyEn"), std::nullopt);
  EXPECT_EQ(Resources::LanguageXml(), german);
  // A root without entries is still a valid document, and it replaces the German table with an
  // empty one.
  Resources::Init(Doc(""));
  EXPECT_EQ(Resources::GetValue("Loading"), std::nullopt);
}

TEST_F(ResourcesTest, TextSourceGivesEmptyTextForMissingKeys) {
  Resources::Init(Doc(R"(<resource name="TimeString.GetTimeElapsed.NA">N/A</resource>)"));
  // The source flattens the optional to a plain string, so its callers cannot tell a missing key
  // from a nil entry.
  auto source = Resources::TextSource();
  EXPECT_EQ(source->GetValue("TimeString.GetTimeElapsed.NA"), "N/A");
  EXPECT_EQ(source->GetValue("Nope"), "");
}

}  // namespace
}  // namespace vodurozarorezi::resources
