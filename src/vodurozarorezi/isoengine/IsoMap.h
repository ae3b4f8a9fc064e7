// The display of one season map: a background sprite, one IsoLayer per standard layer of the
// model (the builder's view adds the collision layers and the grid), an empty sprite right above
// the "background" layer for range marks, and an empty sprite on top for bars, labels and the
// trap placer's ghost. The view culls and orders one layer per frame through UpdateMap and
// OrderChild.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Rectangle.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "vodurozarorezi/isoengine/IsoBuildMode.h"
#include "vodurozarorezi/isoengine/IsoMapInfo.h"
#include "vodurozarorezi/isoengine/isolayers/IsoLayer.h"

namespace vodurozarorezi::isoengine {

class IsoMap : public platform::display::Sprite {
 public:
  using IsoLayer = isolayers::IsoLayer;

  // Cells the tile window reaches beyond the viewport's corners (more on the far sides).
  static constexpr std::int32_t WINDOW_MARGIN = 6;

  // mapInfo must be complete (Init has run) and not null (std::invalid_argument).
  explicit IsoMap(std::shared_ptr<IsoMapInfo> mapInfo, std::string builderMode = IsoBuildMode::MODE_VIEWER);

  const std::shared_ptr<IsoMapInfo>& MapInfo() const { return mapInfo; }
  // The map's flat size: TileWidth x Column by TileHeight x Row (the display's own size is
  // Width() and Height()).
  double MapWidth() const { return mapWidth; }
  double MapHeight() const { return mapHeight; }
  std::int32_t Row() const { return row; }
  std::int32_t Column() const { return column; }
  double TileWidth() const { return tileWidth; }
  double TileHeight() const { return tileHeight; }
  double TileAngle() const { return tileAngle; }
  const std::vector<std::shared_ptr<IsoLayer>>& AllLayerSprite() const { return layers; }
  const std::shared_ptr<platform::display::Sprite>& BackgroundSprite() const { return backgroundSprite; }
  const std::shared_ptr<platform::display::Sprite>& OverSprite() const { return overSprite; }
  const std::shared_ptr<platform::display::Sprite>& OverBackgroundSprite() const { return overBackgroundSprite; }

  // The first layer display of that name, or null; the display at that place of AllLayerSprite,
  // or null.
  std::shared_ptr<IsoLayer> GetLayerByName(const std::string& layerName) const;
  std::shared_ptr<IsoLayer> GetLayerByIndex(std::int32_t index) const;
  // The builder's grid on top, or taken off; nothing in the viewer.
  void ShowGridView(bool visible);
  // The see-through rule on or off for every layer (tiles keep their alpha).
  void UseObjectAlpha(bool value);

  // Culls one layer: a new viewport (map coordinates) gives a new tile window around it; then
  // that layer (and in the builder every collision layer) runs its attach pass. A name without
  // a display culls nothing.
  void UpdateMap(const platform::display::Rectangle& viewport, const platform::display::Rectangle& animationView,
                 const std::string& layerName = "background", bool forceRefresh = false);
  // Puts the layer's children in drawing order: "background" by y then x, any other layer by
  // the depth sort.
  void OrderChild(const std::string& layerName);

  // The window of the last new viewport.
  const IsoLayer::Window& CurrentWindow() const { return window; }

  // Disposes the grid, the layers, then the model (and with it every live map object), the
  // sprites; idempotent.
  void Dispose() override;

 private:
  std::shared_ptr<IsoMapInfo> mapInfo;
  std::string builderMode;
  IsoLayer::Window window;
  double mapWidth;
  double mapHeight;
  std::int32_t row;
  std::int32_t column;
  double tileWidth;
  double tileHeight;
  double tileAngle;
  std::vector<std::shared_ptr<IsoLayer>> layers;
  std::shared_ptr<platform::display::Sprite> backgroundSprite;
  std::shared_ptr<platform::display::Sprite> overSprite;
  std::shared_ptr<platform::display::Sprite> overBackgroundSprite;
  std::shared_ptr<platform::display::Shape> grid;
  platform::display::Rectangle lastViewport;
  bool disposed = false;
};

}  // namespace vodurozarorezi::isoengine
