// The stored description of one season map: tile size and angle, grid size, border, layers, see-through
// textures and texture paths. The map file is this record, zlib-compressed AMF 3.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "vodurozarorezi/isoengine/IsoLayerInfo.h"

namespace vodurozarorezi::isoengine {

class IsoMapInfo : public platform::codec::Record<IsoMapInfo> {
 public:
  static inline const std::string MAP_BACKGROUNDSTYLE_REPEAT = "repeat";
  static inline const std::string MAP_BACKGROUNDSTYLE_STILL = "still";

  // The standard aliases, then the nine map aliases in the order of the table; repeating them
  // changes nothing.
  static void RegisterClassAlias();

  std::int32_t TileWidth = 0;
  std::int32_t TileHeight = 0;
  double TileAngle = std::numeric_limits<double>::quiet_NaN();
  std::int32_t Column = 0;
  std::int32_t Row = 0;
  std::int32_t Border = 0;
  std::int32_t CurrentZHeight = 0;
  std::vector<std::shared_ptr<IsoLayerInfo>> AllLayerInfo;
  std::vector<std::int32_t> ObjectToAlpha;
  std::vector<std::string> AllTexturePath;
  platform::codec::AmfValue MapBackground = platform::codec::Null{};
  platform::codec::AmfValue MapBackgroundStyle = platform::codec::Null{};

  static void DeclareMembers(platform::codec::Members<IsoMapInfo>& m);
};

}  // namespace vodurozarorezi::isoengine
