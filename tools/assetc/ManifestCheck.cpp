// Collecting referenced asset paths and checking the built tree against them.
#include "tools/assetc/ManifestCheck.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "tools/assetc/Files.h"

namespace tools::assetc {

// Gathers asset paths from two sources, string literals in the code and lines of a manifest, and
// tests which of them are absent from a built tree. Manifest lines pass through Expand, which
// multiplies the placeholder words into concrete paths, while lines for pending assets are read
// separately as bare prefixes. A trailing "/" marks a folder throughout, and it decides which kind
// of entry MissingPaths accepts.
std::vector<std::string> CollectCodePaths(const fs::path& codeDir) {
  std::set<std::string> paths;
  if (!fs::is_directory(codeDir)) return {};
  for (const auto& entry : fs::recursive_directory_iterator(codeDir)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string text = ReadText(entry.path());
    // A plain text search, so a quoted path inside a comment is collected too.
    for (std::size_t at = text.find("\"assets/"); at != std::string::npos; at = text.find("\"assets/", at + 1)) {
      const std::size_t end = text.find_first_of("\"\\\n", at + 1);
      // A backslash or line break before the closing quote means the literal is not a simple path,
      // and it is skipped.
      if (end == std::string::npos || text[end] != '"') continue;
      const std::string path = text.substr(at + 1, end - at - 1);
      if (path.find('{') != std::string::npos) continue;
      const bool folder = path.back() == '/';
      const bool file = fs::path(path).has_extension();
      if (folder || file) paths.insert(path);
    }
  }
  return {paths.begin(), paths.end()};
}

namespace {

// Every occurrence of word as a whole path segment ("/RES/", "/RES.") replaced by value.
std::string ReplaceWord(const std::string& path, const std::string& word, const std::string& value) {
  // Any character other than a letter or digit is a boundary, as are the ends of the path:
  // "icons_RES.png" is replaced, "RESULT" is not.
  auto boundary = [&](std::size_t i) { return i >= path.size() || !std::isalnum(static_cast<unsigned char>(path[i])); };
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = path.find(word); at != std::string::npos; at = path.find(word, at + 1)) {
    if ((at == 0 || boundary(at - 1)) && boundary(at + word.size()) && at >= from) {
      out += path.substr(from, at - from) + value;
      from = at + word.size();
    }
  }
  return out + path.substr(from);
}

// Expands one word after another, feeding each result into the next round, so the counts multiply.
// "CHARSET/FONT/RES/" gives 2 paths after RES, 6 after CHARSET and 18 after FONT.
std::vector<std::string> Expand(const std::string& line) {
  static const std::vector<std::pair<std::string, std::vector<std::string>>> words = {
      {"RES", {"low", "high"}},
      {"CHARSET", {"latin", "russian", "chinese"}},
      {"FONT", {"Vuzazero", "VuzazeroBig", "VuzazeroShadow"}}};
  std::vector<std::string> out = {line};
  for (const auto& [word, values] : words) {
    std::vector<std::string> next;
    for (const auto& path : out) {
      if (path.find(word) == std::string::npos) {
        next.push_back(path);
        continue;
      }
      for (const auto& v : values) next.push_back(ReplaceWord(path, word, v));
    }
    out = next;
  }
  return out;
}

}  // namespace

std::vector<std::string> ReadManifest(const fs::path& manifest) {
  std::vector<std::string> paths;
  std::istringstream lines(ReadText(manifest));
  std::string line;
  while (std::getline(lines, line)) {
    // Cuts trailing white space, including the carriage return of a Windows line ending. A line of
    // blanks becomes empty, so the test for empty must come before line[0].
    line.erase(std::find_if(line.rbegin(), line.rend(), [](unsigned char c) { return !std::isspace(c); }).base(),
               line.end());
    if (line.empty() || line[0] == '#' || line[0] == '?') continue;
    for (auto& p : Expand(line)) paths.push_back(p);
  }
  return paths;
}

std::vector<std::string> ReadPending(const fs::path& manifest) {
  std::vector<std::string> prefixes;
  std::istringstream lines(ReadText(manifest));
  std::string line;
  while (std::getline(lines, line)) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    // A lone "?" is ignored, since it would give an empty prefix, and every path starts with that.
    // The placeholder words are not expanded here.
    if (line.size() > 1 && line[0] == '?') prefixes.push_back(line.substr(1));
  }
  return prefixes;
}

std::vector<std::string> MissingPaths(const fs::path& root, const std::vector<std::string>& paths) {
  std::vector<std::string> missing;
  for (const auto& p : paths) {
    const fs::path full = root / p;
    // Reading the last character requires a path that is not empty. A file found where a folder is
    // named counts as missing, and so does the reverse.
    const bool ok = p.back() == '/' ? fs::is_directory(full) : fs::is_regular_file(full);
    if (!ok) missing.push_back(p);
  }
  return missing;
}

}  // namespace tools::assetc
