// IsoMap: the layers, the tile window and the drawing order.
#include "vodurozarorezi/isoengine/IsoMap.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Dispose.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"
#include "vodurozarorezi/isoengine/IsoLayerType.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"

namespace vodurozarorezi::isoengine {
namespace {

using platform::display::Point;
using platform::display::Rectangle;

// Turns the three-way result into the strict "comes before" that a sort needs; equal objects give
// false in both directions.
bool YOrder(const platform::display::DisplayObject& a, const platform::display::DisplayObject& b) {
  return IsoUtils::SortOnY(a, b) < 0;
}

}  // namespace

// The initialisers after mapInfo read from it, so a null model has to be refused right here and
// not in the body.
IsoMap::IsoMap(std::shared_ptr<IsoMapInfo> info, std::string mode)
    : mapInfo(info ? std::move(info) : throw std::invalid_argument("isoengine: a map display needs a map model")),
      builderMode(std::move(mode)),
      mapWidth(static_cast<double>(mapInfo->TileWidth) * mapInfo->Column),
      mapHeight(static_cast<double>(mapInfo->TileHeight) * mapInfo->Row),
      row(mapInfo->Row),
      column(mapInfo->Column),
      tileWidth(mapInfo->TileWidth),
      tileHeight(mapInfo->TileHeight),
      tileAngle(mapInfo->TileAngle),
      backgroundSprite(std::make_shared<platform::display::Sprite>()),
      overSprite(std::make_shared<platform::display::Sprite>()),
      overBackgroundSprite(std::make_shared<platform::display::Sprite>()) {
  const bool builder = builderMode == IsoBuildMode::MODE_BUILDER;
  // Children are added from back to front: this sprite, the layers in the model's order, the
  // builder's grid, then overSprite.
  AddChild(backgroundSprite);
  for (std::size_t i = 0; i < mapInfo->AllLayerInfo.size(); ++i) {
    const auto& info = mapInfo->AllLayerInfo[i];
    if (!info) continue;
    const bool shown = info->LayerType == IsoLayerType::LAYERTYPE_STANDARD ||
                       (builder && info->LayerType == IsoLayerType::LAYERTYPE_COLLISION);
    if (!shown) continue;
    // The layer gets its index in AllLayerInfo, which differs from its place in layers once an
    // entry was skipped. GetLayerByIndex counts the latter: with a collision layer first and a
    // standard one second, the viewer's index 0 is the standard layer.
    auto layer = std::make_shared<IsoLayer>(mapInfo, i, builderMode);
    layer->name = info->LayerName;
    AddChild(layer);
    layers.push_back(std::move(layer));
  }
  if (builder) {
    grid = IsoUtils::createIsoGrid(column, row, tileWidth, tileHeight, tileAngle);
    AddChild(grid);
  }
  AddChild(overSprite);
  if (const auto background = GetLayerByName(IsoLayerName::LAYER_BACKGROUND)) {
    // Placed last because the background layer's child index is known only now; the sprite lands
    // directly above the ground and below the layers that follow it.
    AddChildAt(overBackgroundSprite, GetChildIndex(background.get()) + 1);
  } else {
    platform::core::Trace("isoengine: the map has no \"background\" layer to draw");
    // Index 1 is just above backgroundSprite, which was added first.
    AddChildAt(overBackgroundSprite, 1);
  }
}

std::shared_ptr<IsoMap::IsoLayer> IsoMap::GetLayerByName(const std::string& layerName) const {
  for (const auto& layer : layers)
    if (layer->name == layerName) return layer;
  return nullptr;
}

std::shared_ptr<IsoMap::IsoLayer> IsoMap::GetLayerByIndex(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= layers.size()) return nullptr;
  return layers[static_cast<std::size_t>(index)];
}

void IsoMap::ShowGridView(bool visible) {
  if (!grid) return;
  if (visible) {
    AddChild(grid);
  } else {
    // The member still holds the grid, so it can be shown again later.
    grid->RemoveFromParent();
  }
}

void IsoMap::UseObjectAlpha(bool value) {
  for (const auto& layer : layers) layer->UseObjectAlpha = value;
}

void IsoMap::UpdateMap(const Rectangle& viewport, const Rectangle&, const std::string& layerName, bool forceRefresh) {
  if (disposed) return;
  // The window depends on the viewport alone, so it is kept while that stands still; the layers
  // are still updated on each call.
  if (viewport != lastViewport) {
    Point tl{viewport.x, viewport.y}, tr{viewport.x + viewport.width, viewport.y};
    Point bl{viewport.x, viewport.y + viewport.height}, br{viewport.x + viewport.width, viewport.y + viewport.height};
    // After this the corners are in unprojected map coordinates, where the screen rectangle is a
    // diamond: the top left has the smallest column, the bottom right the largest, the top right
    // the smallest row and the bottom left the largest.
    for (Point* corner : {&tl, &tr, &bl, &br}) IsoUtils::isoToCart(*corner, tileAngle);
    const double hw = tileWidth / 2, hh = tileHeight / 2;
    tl = {tl.x - hw, tl.y - hh};
    tr = {tr.x + hw, tr.y + hh};
    bl = {bl.x + hw, bl.y + hh};
    br = {br.x - hw, br.y - hh};
    for (Point* corner : {&tl, &tr, &bl, &br}) IsoUtils::getTileIndices(*corner, tileWidth);
    const auto clampTo = [](double v, std::int32_t high) {
      // Clamping happens before the cast, so a far-off viewport cannot overflow the integer, and
      // the inner max keeps the bounds in order. With 40 columns, -2 becomes 0 and 45 becomes 40,
      // so an end may equal the count itself.
      return static_cast<std::int32_t>(std::clamp(v, 0.0, static_cast<double>(std::max(high, 0))));
    };
    window.startColumn = clampTo(tl.x - WINDOW_MARGIN, column);
    window.endColumn = clampTo(br.x + 2 * WINDOW_MARGIN, column);
    window.startRow = clampTo(tr.y - 2 * WINDOW_MARGIN, row);
    window.endRow = clampTo(bl.y + WINDOW_MARGIN, row);
    lastViewport = viewport;
  }
  const auto pass = [&](IsoLayer& layer) {
    layer.UpdateTiles(window.startRow, window.endRow, window.startColumn, window.endColumn, viewport, forceRefresh);
  };
  // An unknown layer name is skipped, but the window above has been brought up to date all the
  // same.
  if (const auto layer = GetLayerByName(layerName)) pass(*layer);
  if (builderMode != IsoBuildMode::MODE_BUILDER) return;
  // The builder refreshes its collision layers on each call, whatever layer was named.
  for (const auto& layer : layers)
    if (layer->LayerInfo() && layer->LayerInfo()->LayerType == IsoLayerType::LAYERTYPE_COLLISION) pass(*layer);
}

void IsoMap::OrderChild(const std::string& layerName) {
  const auto layer = GetLayerByName(layerName);
  if (!layer) return;
  if (layerName == IsoLayerName::LAYER_BACKGROUND) {
    // Ground tiles need only their y order; the other layers go through the full depth sort.
    layer->SortChildren(YOrder);
  } else {
    IsoUtils::SortLayer(*layer);
  }
}

void IsoMap::Dispose() {
  if (disposed) return;
  disposed = true;
  // ShowGridView may have taken the grid off the display list, where the base class would not
  // reach it, so it is disposed on its own.
  platform::core::DetachAndDispose(grid);
  for (const auto& layer : layers) layer->Dispose();
  layers.clear();
  // The model ends with its display, after the layers that use it; whoever still shares the model
  // holds a disposed one from here on.
  mapInfo->Dispose();
  overSprite->RemoveFromParent();
  overSprite->Dispose();
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::isoengine
