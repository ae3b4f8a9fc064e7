// One drawn layer of the map display. Every cell of the layer's model gets its display once
// (UpdateData); the attach pass then keeps only the cells of a window around the viewport in
// the display list, fades the see-through tiles that hide the view's centre, and runs animated
// tiles on the animation clock only while they are attached. Map objects standing in the layer
// are its children too; the pass never touches them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "vodurozarorezi/isoengine/IsoLayerInfo.h"
#include "vodurozarorezi/isoengine/isotiles/IsoTile.h"

namespace vodurozarorezi::isoengine {
class IsoMapInfo;
}

namespace vodurozarorezi::isoengine::isolayers {

class IsoLayer : public platform::display::Sprite {
 public:
  using IsoTile = isotiles::IsoTile;
  using TileGrid = std::vector<std::vector<std::vector<std::shared_ptr<IsoTile>>>>;

  // Alpha of a see-through tile over the view's centre, and the margin of that test in px.
  static constexpr double SEE_THROUGH_ALPHA = 0.65;
  static constexpr double SEE_THROUGH_MARGIN = 10;

  // The model's layer at layerIndex (std::out_of_range past the list), its tiles made (CreateData)
  // but no display yet.
  IsoLayer(std::shared_ptr<IsoMapInfo> mapInfo, std::size_t layerIndex, std::string buildMode);

  // The see-through rule is applied in the attach pass.
  bool UseObjectAlpha = true;

  const std::shared_ptr<IsoLayerInfo>& LayerInfo() const { return layerInfo; }
  const TileGrid& AllTiles() const { return allTiles; }
  // The attached tiles (order not kept).
  const std::vector<IsoTile*>& AttachedTiles() const { return attached; }
  // The window of the last pass: start row, end row, start column, end column.
  struct Window {
    std::int32_t startRow = 0, endRow = 0, startColumn = 0, endColumn = 0;
    bool operator==(const Window&) const = default;
  };
  const Window& CurrentWindow() const { return window; }

  // One tile per cell record of every level, no displays.
  void CreateData();
  // Makes the display of every tile, or of one (a cell outside the grid is ignored).
  void UpdateData();
  void UpdateDataForTile(std::int32_t z, std::int32_t x, std::int32_t y);
  // The first tile in level, column, row order showing that texture name, or null.
  std::shared_ptr<IsoTile> GetIsoTileByName(const std::string& name) const;
  // Detaches every attached tile outside the current window.
  void RefreshUnusedTiles();
  // The attach pass over the window (ends included) on level 0: tiles outside the window or the
  // viewport (plus a margin of one tile width) are detached, the others attached on top; with
  // forceRefresh every visible tile is attached again.
  void UpdateTiles(std::int32_t startRow, std::int32_t endRow, std::int32_t startColumn, std::int32_t endColumn,
                   const platform::display::Rectangle& viewport, bool forceRefresh = false);
  // Takes every child off (map objects are the model's to dispose), destroys every tile's
  // display and the tiles, leaves the parent; idempotent.
  void Dispose() override;

 private:
  // The red diamond of a builder's collision cell, shared while any cell shows it.
  static std::shared_ptr<platform::display::Texture> DiamondTexture(double tileWidth, double tileHeight);
  std::shared_ptr<IsoTexture> CollisionTexture() const;
  void MakeDisplay(IsoTile& tile);
  void DestroyDisplay(IsoTile& tile);
  void Attach(IsoTile& tile);
  void Detach(IsoTile& tile);
  bool InWindow(const IsoTileInfo& cell) const;
  bool IsSeeThrough(std::int32_t gridValue) const;

  std::shared_ptr<IsoMapInfo> mapInfo;
  std::shared_ptr<IsoLayerInfo> layerInfo;
  std::string buildMode;
  double tileWidth;
  double tileHeight;
  double tileAngle;
  double viewMargin;
  bool touchableTiles;
  Window window;
  TileGrid allTiles;
  std::vector<IsoTile*> attached;
  // By texture index: the map lists it among its see-through textures.
  std::vector<bool> seeThroughTextures;
  bool disposed = false;
};

}  // namespace vodurozarorezi::isoengine::isolayers
