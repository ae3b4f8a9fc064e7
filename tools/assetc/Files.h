// File helpers of the asset compiler: whole-file reads and writes, recursive listings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tools::assetc {

namespace fs = std::filesystem;

// Thrown for every failure of a compile step; main prints it and exits with 1.
struct AssetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string ReadText(const fs::path& path);
std::vector<std::uint8_t> ReadBytes(const fs::path& path);
// Writes through a temporary file and a rename, so a reader never sees half a file.
void WriteText(const fs::path& path, const std::string& text);
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes);
// Every regular file below dir with the extension (".svg"), sorted by path.
std::vector<fs::path> ListFiles(const fs::path& dir, const std::string& extension);
// The path relative to base with forward slashes and without its extension.
std::string AssetName(const fs::path& file, const fs::path& base);

}  // namespace tools::assetc
