// Reading language files and comparing their key sets.
#include "tools/assetc/LanguageFile.h"

#include <pugixml.hpp>

#include "tools/assetc/Files.h"

namespace tools::assetc {

// Loads a language file into an ordered list of keys and texts, and derives from it what other
// steps need: the key set for comparing two languages and the code points a font must cover. Load
// rejects unnamed and repeated keys, so Keys loses nothing when it puts them into a set.
// CodePoints relies on DecodeUtf8, so malformed text surfaces there and not while loading.
LanguageFile LanguageFile::Load(const std::filesystem::path& file) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_file(file.c_str(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) throw AssetError("lang: " + file.string() + ": " + parsed.description());
  const pugi::xml_node root = doc.document_element();
  if (std::string(root.name()) != "lang") throw AssetError("lang: " + file.string() + ": root is not 'lang'");
  LanguageFile result;
  result.culture = file.stem().string();
  std::set<std::string> seen;
  // The search finds resources at any depth below the root, so grouping elements are allowed.
  for (const pugi::xpath_node& node : root.select_nodes(".//resource")) {
    const pugi::xml_node r = node.node();
    const std::string key = r.attribute("name").value();
    if (key.empty()) throw AssetError("lang: " + file.string() + ": a resource without a name");
    if (!seen.insert(key).second) throw AssetError("lang: " + file.string() + ": key " + key + " twice");
    // A resource without text gives an empty string and keeps its key, so it does not count as
    // missing.
    result.entries.push_back({key, r.text().get()});
  }
  return result;
}

std::set<std::string> LanguageFile::Keys() const {
  std::set<std::string> keys;
  for (const auto& e : entries) keys.insert(e.key);
  return keys;
}

std::set<char32_t> LanguageFile::CodePoints() const {
  std::set<char32_t> points;
  for (const auto& e : entries) {
    for (char32_t c : DecodeUtf8(e.text)) points.insert(c);
  }
  return points;
}

std::vector<std::string> CompareKeySets(const LanguageFile& reference, const LanguageFile& other) {
  std::vector<std::string> problems;
  const auto want = reference.Keys(), have = other.Keys();
  // Two passes, one for each direction. The sets are sorted, so the messages come in key order,
  // with the missing keys ahead of the extra ones.
  for (const auto& k : want) {
    if (!have.count(k)) problems.push_back(other.culture + ".xml: missing " + k);
  }
  for (const auto& k : have) {
    if (!want.count(k)) problems.push_back(other.culture + ".xml: extra " + k);
  }
  return problems;
}

std::vector<char32_t> DecodeUtf8(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length. A continuation byte in lead position
    // matches no case and gives 0, which is rejected.
    const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) throw AssetError("malformed UTF-8");
    // The mask keeps the lead byte's payload bits. For C3 A9 the length is 2 and the mask 0x1f,
    // leaving 3; the next byte adds 0x29, so the result is (3 << 6) | 0x29 = 0xE9.
    char32_t c = length == 1 ? b : b & (0x7f >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 2) throw AssetError("malformed UTF-8");
      c = (c << 6) | (next & 0x3f);
    }
    out.push_back(c);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace tools::assetc
