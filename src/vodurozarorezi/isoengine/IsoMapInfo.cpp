// IsoMapInfo: its stored members and its operations.
#include "vodurozarorezi/isoengine/IsoMapInfo.h"

#include "platform/codec/ClassRegistry.h"
#include "platform/core/Dispose.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::isoengine {

// The strings are the names the members carry in a stored record, so they must match the map files
// rather than the C++ names. "MapBackground" is bound to storedMapBackground, which keeps a
// decoded value away from the picture that is displayed. The texture list, the live objects and
// the disposed flag are not declared and so are not part of the record.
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
      .Add("MapBackground", &IsoMapInfo::storedMapBackground)
      .Add("MapBackgroundStyle", &IsoMapInfo::MapBackgroundStyle);
}

void IsoMapInfo::RegisterClassAlias() {
  // The five short aliases at the head of FileAliases are not registered below; they belong to the
  // standard ones, so this call has to stay for the restricted registry to find them.
  utils::Utils::RegisterStandardClass();
  auto& registry = platform::codec::ClassRegistry::getInstance();
  using Tiles = std::vector<std::shared_ptr<IsoTileInfo>>;
  // Each depth of nesting is a C++ type of its own, so a vector of vectors needs its own alias
  // beside that of its element.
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

const std::vector<std::string>& IsoMapInfo::FileAliases() {
  // The last nine strings repeat those of RegisterClassAlias and must stay in step with them: an
  // alias added only there would not be among those FileRegistry asks for.
  static const std::vector<std::string> aliases = {"aa",
                                                   "dd",
                                                   "ee",
                                                   "ff",
                                                   "gg",
                                                   "Vector.<int>",
                                                   "Vector.<Vector.<int>>",
                                                   "Vector.<Vector.<Vector.<int>>>",
                                                   "IsoTileInfo",
                                                   "Vector.<IsoTileInfo>",
                                                   "Vector.<Vector.<IsoTileInfo>>",
                                                   "Vector.<Vector.<Vector.<IsoTileInfo>>>",
                                                   "IsoLayerInfo",
                                                   "IsoMapInfo"};
  return aliases;
}

platform::codec::ClassRegistry IsoMapInfo::FileRegistry() {
  // Registration comes first because the restricted registry is drawn from the shared one.
  RegisterClassAlias();
  return platform::codec::ClassRegistry::getInstance().Restricted(FileAliases());
}

// The texture list exists from the start, so Build can add textures without creating it. The angle
// stays NaN until a file supplies one, and the loader's Check refuses NaN.
IsoMapInfo::IsoMapInfo() : textureList(std::make_shared<IsoTextureList>()) {}

std::shared_ptr<IsoLayerInfo> IsoMapInfo::GetLayerInfoByName(const std::string& name) const {
  // Names are not kept unique, so a later layer with a repeated name is reached only through
  // AllLayerInfo.
  for (const auto& layer : AllLayerInfo)
    if (layer && layer->LayerName == name) return layer;
  return nullptr;
}

void IsoMapInfo::CreateEmptyData() {
  for (const auto& layer : AllLayerInfo)
    if (layer) layer->CreateEmptyData(*this);
}

void IsoMapInfo::Init() {
  for (const auto& layer : AllLayerInfo) {
    if (!layer) continue;
    layer->Init(*this);
    // This has to follow the layer's own Init, which builds the integer grid that the path finder
    // is given.
    if (layer->LayerType == IsoLayerType::LAYERTYPE_COLLISION) layer->UpdatePathFinder(CurrentZHeight);
  }
}

std::shared_ptr<IsoLayerInfo> IsoMapInfo::CreateLayerInfo(const std::string& layerName, const std::string& layerType,
                                                          bool touchable, bool addToLayerInfo) {
  auto layer = std::make_shared<IsoLayerInfo>();
  layer->LayerName = layerName;
  layer->LayerType = layerType;
  layer->LayerTouchable = touchable;
  // With addToLayerInfo off, the returned pointer is the only one kept, and the map's Init and
  // Dispose do not reach the layer. Init is not run here in either case.
  if (addToLayerInfo) AllLayerInfo.push_back(layer);
  layer->CreateEmptyData(*this);
  return layer;
}

void IsoMapInfo::ClearUnusedInformations() {
  for (const auto& layer : AllLayerInfo)
    if (layer) layer->ClearUnusedInformations();
}

void IsoMapInfo::Dispose() {
  platform::core::TraceDebug("isoengine: DISPOSING MAP INFO");
  if (disposed) return;
  // Set before anything is released, so a call that comes back here during the teardown returns at
  // once.
  disposed = true;
  for (const auto& layer : AllLayerInfo)
    if (layer) layer->Dispose();
  AllLayerInfo.clear();
  platform::core::DisposeAndReset(textureList);
  ObjectToAlpha.clear();
  AllTexturePath.clear();
  platform::core::DisposeAndReset(MapBackground);
  // Objects are disposed after the layers, so one that blocked a cell finds no grid to restore.
  const auto objects = std::move(allObjects);
  // The objects now live in the local vector, so one that looks at AllObjects while it is disposed
  // finds an empty list and cannot disturb the loop. The clear is there because a moved-from
  // vector has no guaranteed content.
  allObjects.clear();
  for (const auto& object : objects)
    if (object) object->Dispose();
}

}  // namespace vodurozarorezi::isoengine
