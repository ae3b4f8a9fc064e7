// File helpers of the asset compiler.
#include "tools/assetc/Files.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace tools::assetc {

// Reads and writes whole files in binary mode, so no line ending is translated, and reports open
// and write failures as AssetError. The byte versions go through the text versions, with
// std::string as a plain byte container. The other helpers list a folder tree and turn a file's
// path into an asset name.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetError("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::string text = ReadText(path);
  return {text.begin(), text.end()};
}

void WriteText(const fs::path& path, const std::string& text) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  fs::path temporary = path;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw AssetError("cannot write " + path.string());
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw AssetError("cannot write " + path.string());
  }
  // The inner block has closed the stream by now, so its buffer is flushed before the file takes
  // its final name.
  fs::rename(temporary, path);
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  WriteText(path, std::string(bytes.begin(), bytes.end()));
}

std::vector<fs::path> ListFiles(const fs::path& dir, const std::string& extension) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) throw AssetError("no such folder " + dir.string());
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  }
  // Directory iteration has no specified order; sorting gives the same list for the same tree.
  std::sort(files.begin(), files.end());
  return files;
}

std::string AssetName(const fs::path& file, const fs::path& base) {
  fs::path relative = fs::relative(file, base);
  relative.replace_extension();
  return relative.generic_string();
}

}  // namespace tools::assetc
