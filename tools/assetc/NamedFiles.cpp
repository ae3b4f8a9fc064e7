// Gathers the named files of a bundle from its own folder and its parts' folders.
#include "tools/assetc/NamedFiles.h"

#include <algorithm>
#include <map>

#include "tools/assetc/Files.h"

namespace tools::assetc {

// Puts each file into a map keyed by its asset name. The map exposes a name already taken, because
// emplace keeps the first path and the error can show both, and it yields the list sorted,
// whatever the order of the folders. No folders give an empty list.
std::vector<NamedFile> CollectNamedFiles(const std::vector<fs::path>& dirs, const std::string& extension,
                                         const std::string& what) {
  std::map<std::string, fs::path> byName;
  for (const fs::path& dir : dirs) {
    for (const fs::path& file : ListFiles(dir, extension)) {
      const std::string name = AssetName(file, dir);
      const auto [it, added] = byName.emplace(name, file);
      if (!added) {
        throw AssetError(what + " " + name + " comes from two places: " + it->second.string() + " and " +
                         file.string());
      }
    }
  }
  std::vector<NamedFile> files;
  files.reserve(byName.size());
  for (auto& [name, file] : byName) files.push_back({name, file});
  return files;
}

}  // namespace tools::assetc
