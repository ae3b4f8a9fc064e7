// Files of one asset kind gathered from several folders (a bundle's own and its parts'), each
// named by its path below its folder without the extension. A name found in two folders is an
// error, since the built bundle could hold only one of them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools::assetc {

struct NamedFile {
  std::string name;  // "Traps/Cannon/Barrel"
  std::filesystem::path file;
};

// Every file with the extension below each folder, sorted by name; `what` words the error
// ("atlas: region", "sounds: sound"). Throws AssetError for a missing folder or a name twice.
std::vector<NamedFile> CollectNamedFiles(const std::vector<std::filesystem::path>& dirs, const std::string& extension,
                                         const std::string& what);

}  // namespace tools::assetc
