// The manifest check: every asset path that the game's code names in a string constant, and
// every path of the bundle manifest, must exist in the built tree.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools::assetc {

// String literals starting with "assets/" in the .h and .cpp files below codeDir. Literals
// that are only a prefix of a path built at run time (no extension and no trailing "/", or
// holding a "{0}" placeholder) are left out; a trailing "/" names a folder.
std::vector<std::string> CollectCodePaths(const std::filesystem::path& codeDir);
// The lines of a manifest file (blank lines, "#" comments and "?" pending lines skipped) with the words RES,
// CHARSET and FONT expanded to every resolution, character set and font name.
std::vector<std::string> ReadManifest(const std::filesystem::path& manifest);
// The lines of the manifest that start with "?": prefixes of assets that later work will
// produce (a bundle not authored yet). Code may name them without failing the check.
std::vector<std::string> ReadPending(const std::filesystem::path& manifest);
// The paths that do not exist below root.
std::vector<std::string> MissingPaths(const std::filesystem::path& root, const std::vector<std::string>& paths);

}  // namespace tools::assetc
