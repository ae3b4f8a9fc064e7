// IsoMapInfo: its stored members and its operations.
#include "vodurozarorezi/isoengine/IsoMapInfo.h"

#include "platform/codec/ClassRegistry.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::isoengine {

void IsoMapInfo::DeclareMembers(platform::codec::Members<IsoMapInfo>& m) {
  m.Add("TileWidth", &IsoMapInfo::TileWidth)
      .Add("TileHeight", &IsoMapInfo::TileHeight)
      .Add("TileAngle", &IsoMapInfo::TileAngle)
      .Add("Column", &IsoMapInfo::Column)
      .Add("Row", &IsoMapInfo::Row)
      .Add("Border", &IsoMapInfo::Border)
      .Add("CurrentZHeight", &IsoMapInfo::CurrentZHeight)
      .Add("AllLayerInfo", &IsoMapInfo::AllLayerInfo)
      .Add("ObjectToAlpha", &IsoMapInfo::ObjectToAlpha)
      .Add("AllTexturePath", &IsoMapInfo::AllTexturePath)
      .Add("MapBackground", &IsoMapInfo::MapBackground)
      .Add("MapBackgroundStyle", &IsoMapInfo::MapBackgroundStyle);
}

void IsoMapInfo::RegisterClassAlias() {
  utils::Utils::RegisterStandardClass();
  auto& registry = platform::codec::ClassRegistry::getInstance();
  using Tiles = std::vector<std::shared_ptr<IsoTileInfo>>;
  registry.RegisterClassAlias<std::vector<std::int32_t>>("Vector.<int>");
  registry.RegisterClassAlias<std::vector<std::vector<std::int32_t>>>("Vector.<Vector.<int>>");
  registry.RegisterClassAlias<std::vector<std::vector<std::vector<std::int32_t>>>>("Vector.<Vector.<Vector.<int>>>");
  registry.RegisterClassAlias<IsoTileInfo>("IsoTileInfo");
  registry.RegisterClassAlias<Tiles>("Vector.<IsoTileInfo>");
  registry.RegisterClassAlias<std::vector<Tiles>>("Vector.<Vector.<IsoTileInfo>>");
  registry.RegisterClassAlias<std::vector<std::vector<Tiles>>>("Vector.<Vector.<Vector.<IsoTileInfo>>>");
  registry.RegisterClassAlias<IsoLayerInfo>("IsoLayerInfo");
  registry.RegisterClassAlias<IsoMapInfo>("IsoMapInfo");
}

}  // namespace vodurozarorezi::isoengine
