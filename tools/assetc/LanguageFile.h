// A language file ("lang" root, "resource" entries keyed by "name") as the compiler sees it:
// its keys in order, its texts, and the checks every file of a bundle must pass.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace tools::assetc {

struct LanguageEntry {
  std::string key;
  std::string text;
};

struct LanguageFile {
  std::string culture;  // the file's base name, "en"
  std::vector<LanguageEntry> entries;

  static LanguageFile Load(const std::filesystem::path& file);
  std::set<std::string> Keys() const;
  // Every Unicode code point of every text.
  std::set<char32_t> CodePoints() const;
};

// Empty when other has exactly the keys of reference; otherwise one line per missing or
// extra key ("fr.xml: missing Button.Close").
std::vector<std::string> CompareKeySets(const LanguageFile& reference, const LanguageFile& other);
// Code points of a UTF-8 text; throws AssetError on malformed UTF-8.
std::vector<char32_t> DecodeUtf8(const std::string& text);

}  // namespace tools::assetc
