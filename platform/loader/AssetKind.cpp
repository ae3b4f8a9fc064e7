// Kinds by extension.
#include "platform/loader/AssetKind.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform::loader {

AssetKind KindOfPath(std::string_view path) {
  // The folders are cut off first, so a dot in a folder name is no extension: "v1.png/readme"
  // gives Bytes.
  std::size_t slash = path.find_last_of("/\\");
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) return AssetKind::Bytes;
  std::string ext(file.substr(dot + 1));
  // The parameter is unsigned char because tolower is undefined for negative values, which a plain
  // char can hold.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == "png") return AssetKind::Image;
  if (ext == "atf") return AssetKind::CompressedTexture;
  if (ext == "json") return AssetKind::Json;
  if (ext == "xml") return AssetKind::Xml;
  if (ext == "mp3") return AssetKind::Sound;
  return AssetKind::Bytes;
}

}  // namespace platform::loader
