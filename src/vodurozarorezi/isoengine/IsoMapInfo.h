// The stored description of one season map and, once loaded, the live model the engine runs on:
// tile size and projection, grid size, the border the camera hides, the layers with their cell
// records and grids, the textures that turn see-through, the tile textures and the live map
// objects. The map file is this record, zlib-compressed AMF 3 (IsoMapLoader reads it).
//
// A decoded map is completed in this order, which the model relies on: CreateEmptyData, the
// ground picture, TextureList()->AddTextures, the see-through indices, Init.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/ClassRegistry.h"
#include "platform/codec/Record.h"
#include "platform/display/DisplayObject.h"
#include "vodurozarorezi/isoengine/IsoLayerInfo.h"
#include "vodurozarorezi/isoengine/IsoLayerType.h"
#include "vodurozarorezi/isoengine/IsoObject.h"
#include "vodurozarorezi/isoengine/IsoTextureList.h"

namespace vodurozarorezi::isoengine {

class IsoMapInfo : public platform::codec::Record<IsoMapInfo> {
 public:
  static inline const std::string MAP_BACKGROUNDSTYLE_REPEAT = "repeat";
  static inline const std::string MAP_BACKGROUNDSTYLE_STILL = "still";

  // The standard aliases, then the nine map aliases in the order of the table; repeating them
  // changes nothing. The root and the stage bundle call it before a map file is read (the
  // constructor does not: decoding builds records, and building one must change nothing else).
  static void RegisterClassAlias();
  // The aliases a map file may carry: the standard ones it uses and the nine map aliases.
  static const std::vector<std::string>& FileAliases();
  // A registry that reads only those (registering them first), for decoding map files.
  static platform::codec::ClassRegistry FileRegistry();

  IsoMapInfo();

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
  // The ground picture under the map, set by the loader (a file's stored value is never used).
  std::shared_ptr<platform::display::DisplayObject> MapBackground;
  // "repeat" or "still", set by the loader; empty until then.
  std::string MapBackgroundStyle;

  // The first layer of that name, or null.
  std::shared_ptr<IsoLayerInfo> GetLayerInfoByName(const std::string& name) const;
  // Null once disposed.
  const std::shared_ptr<IsoTextureList>& TextureList() const { return textureList; }
  // The live map objects in the order added: the view appends, the stage removes.
  std::vector<std::shared_ptr<IsoObject>>& AllObjects() { return allObjects; }

  // Each layer's CreateEmptyData, in layer order.
  void CreateEmptyData();
  // Each layer's Init, in order; a collision layer then shares its grid at CurrentZHeight with
  // its path finder.
  void Init();
  // A new layer, completed by CreateEmptyData, appended when addToLayerInfo is set.
  std::shared_ptr<IsoLayerInfo> CreateLayerInfo(const std::string& layerName,
                                                const std::string& layerType = IsoLayerType::LAYERTYPE_STANDARD,
                                                bool touchable = false, bool addToLayerInfo = true);
  // The view calls it when it shows the map; nothing to do.
  void Ready() {}
  void ClearUnusedInformations();
  // Disposes the layers, the texture list, the ground picture and then every live object; a
  // second call does nothing. A disposed map is never used again.
  void Dispose();
  bool IsDisposed() const { return disposed; }

  static void DeclareMembers(platform::codec::Members<IsoMapInfo>& m);

 private:
  // What a file holds under "MapBackground": kept only so that the stored members stay as they
  // are; display objects are not stored.
  platform::codec::AmfValue storedMapBackground = platform::codec::Null{};
  std::shared_ptr<IsoTextureList> textureList;
  std::vector<std::shared_ptr<IsoObject>> allObjects;
  bool disposed = false;
};

}  // namespace vodurozarorezi::isoengine
