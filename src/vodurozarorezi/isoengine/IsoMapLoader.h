// Reads a season's map file and completes the model for play; the stage bundle's map step.
//
// The file is untrusted bytes: it is inflated with a cap, decoded by the restricted AMF 3 reader
// of the map aliases, and checked (tile angle 2, sizes within bounds) before anything is built
// from it. Every failure is one trace naming the file, and an error result: never a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/codec/ClassRegistry.h"
#include "platform/core/Result.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "vodurozarorezi/isoengine/IsoMapInfo.h"

namespace vodurozarorezi::isoengine {

class IsoMapLoader {
 public:
  // The inflated file may be at most this large.
  static constexpr std::size_t MAX_MAP_BYTES = std::size_t{32} << 20;
  // Columns and rows each at most this many; layers at most MAX_LAYERS.
  static constexpr std::int32_t MAX_GRID_SIDE = 512;
  static constexpr std::size_t MAX_LAYERS = 16;
  // The ground picture of every season atlas.
  static inline const std::string GROUND_TEXTURE = "Maps/GrassGround01";

  // Inflates and decodes one map file with the registry of the map aliases (the game's
  // ClassAliasTable::MapFileRegistry). fileName only names the file in traces and errors.
  static platform::core::Result<std::shared_ptr<IsoMapInfo>> Decode(std::span<const std::uint8_t> fileBytes,
                                                                    const std::string& fileName,
                                                                    const platform::codec::ClassRegistry& registry);

  // Completes a decoded map, in this order: CreateEmptyData; the ground picture (an image of the
  // season atlas's "Maps/GrassGround01", repeated); the tile textures of the factory's
  // "MapAsset"; each see-through name's texture index appended to ObjectToAlpha (-1 for a name
  // the map lacks); Init, which builds the integer grids and the path finders.
  static void Build(IsoMapInfo& mapInfo, const std::shared_ptr<platform::skeleton::SkeletonFactory>& factory,
                    const std::vector<std::string>& seeThroughNames);

 private:
  // Why a decoded map cannot be played, or empty.
  static std::string Check(const IsoMapInfo& mapInfo);
};

}  // namespace vodurozarorezi::isoengine
