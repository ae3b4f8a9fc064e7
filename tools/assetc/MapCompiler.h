// Compiles a map source (text grids, one per layer) into a map file: one zlib stream holding one
// AMF 3 "IsoMapInfo" with its layers and cell records, the way the game reads it.
//
// The source, line by line ('#' starts a comment line; blank lines are skipped outside grids):
//
//   tile 64 64 2              tile width, tile height, tile angle (always 2)
//   size 76 74                columns, rows
//   border 2                  cells along each edge that the camera keeps out of view
//   path Maps                 a texture path kept in the file (any number)
//   texture H House           the cell character H stands for the texture "House"
//   layer foreground standard [touchable]
//   ...rows lines of exactly columns characters, one per cell (x the column, y the row)...
//
// The tile, size and border lines come once each, the size before the layers; the source is
// checked as a whole (row counts and widths against the size, cells against every texture line)
// before anything is written. '.' is an empty cell unless a texture line gives it a name. Layer
// types are "standard" (drawn: the characters name tile textures) and "collision" (any texture
// name blocks the cell). A map needs the standard layers "background" and "foreground". Empty
// cells are written as null, so the game completes them at their projected places.
#pragma once

#include <filesystem>
#include <string>

#include "platform/codec/AmfValue.h"
#include "platform/codec/ByteArray.h"

namespace tools::assetc {

// The map as an AMF value; throws AssetError naming the line at fault.
platform::codec::AmfValue CompileMap(const std::string& source);
// The bytes of the map file: the value encoded as AMF 3 and compressed with zlib.
platform::codec::ByteArray MapFileBytes(const std::string& source);
void CompileMapFile(const std::filesystem::path& source, const std::filesystem::path& out);

}  // namespace tools::assetc
