// The kind of a file by its extension (case-insensitive): ".png" an image texture, ".atf" a
// compressed texture, ".json" a parsed object, ".xml" a document, ".mp3" a sound, anything else
// raw bytes.
#pragma once

#include <string_view>

namespace platform::loader {

enum class AssetKind { Image, CompressedTexture, Json, Xml, Sound, Bytes };

AssetKind KindOfPath(std::string_view path);

}  // namespace platform::loader
