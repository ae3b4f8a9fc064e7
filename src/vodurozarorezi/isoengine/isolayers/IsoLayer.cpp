// IsoLayer: making the tiles' displays and the attach pass.
#include "vodurozarorezi/isoengine/isolayers/IsoLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/image/PixelImage.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/isoengine/IsoBuildMode.h"
#include "vodurozarorezi/isoengine/IsoImage.h"
#include "vodurozarorezi/isoengine/IsoLayerType.h"
#include "vodurozarorezi/isoengine/IsoMapInfo.h"
#include "vodurozarorezi/isoengine/IsoSprite.h"

namespace vodurozarorezi::isoengine::isolayers {
namespace {

using platform::display::Rectangle;

// Builds a display for each filled cell of one map layer and keeps those near the viewport in the
// display list. CreateData lays out the tile records, MakeDisplay gives a record its picture,
// armature or shape, and UpdateTiles attaches or detaches these as the view moves. The attached
// list holds bare pointers into allTiles, and each tile stores its own place there, so both must
// change together through Attach and Detach. Displays have to be made before a pass, which skips
// tiles without one.
constexpr const char* FENCE_ALONG_X = "Fence01";
constexpr const char* FENCE_ALONG_Y = "Fence02";
// Cells a fence covers beyond the one it stands on.
constexpr double FENCE_LENGTH = 5.5;

}  // namespace

// The initializers read mapInfo and layerInfo, since the argument has been moved from; both must
// stay declared ahead of the members that use them.
IsoLayer::IsoLayer(std::shared_ptr<IsoMapInfo> map, std::size_t layerIndex, std::string mode)
    : mapInfo(std::move(map)),
      layerInfo(mapInfo->AllLayerInfo.at(layerIndex)),
      buildMode(std::move(mode)),
      tileWidth(mapInfo->TileWidth),
      tileHeight(mapInfo->TileHeight),
      tileAngle(mapInfo->TileAngle),
      viewMargin(mapInfo->TileWidth),
      touchableTiles(layerInfo && layerInfo->LayerTouchable) {
  if (const auto& textures = mapInfo->TextureList()) {
    // One flag per texture spares the attach pass a search of ObjectToAlpha for each tile. Indices
    // outside the texture list are dropped.
    seeThroughTextures.assign(textures->TexturesList().size(), false);
    for (const std::int32_t index : mapInfo->ObjectToAlpha)
      if (index >= 0 && static_cast<std::size_t>(index) < seeThroughTextures.size())
        seeThroughTextures[static_cast<std::size_t>(index)] = true;
  }
  CreateData();
}

// The grid mirrors LayerData as level, column, row. A cell without a record keeps a null tile, so
// indices still match the model. Without a layer record the grid stays empty, which is why
// MakeDisplay can use layerInfo unchecked.
void IsoLayer::CreateData() {
  allTiles.clear();
  if (!layerInfo) return;
  allTiles.resize(layerInfo->LayerData.size());
  for (std::size_t z = 0; z < layerInfo->LayerData.size(); ++z) {
    const auto& level = layerInfo->LayerData[z];
    allTiles[z].resize(level.size());
    for (std::size_t c = 0; c < level.size(); ++c) {
      allTiles[z][c].resize(level[c].size());
      for (std::size_t r = 0; r < level[c].size(); ++r) {
        if (!level[c][r]) continue;
        auto tile = std::make_shared<IsoTile>();
        tile->TileInfo = level[c][r];
        allTiles[z][c][r] = std::move(tile);
      }
    }
  }
}

// Remaking a display detaches its tile first, so a tile that was on screen is gone until the next
// UpdateTiles attaches it again.
void IsoLayer::UpdateData() {
  for (auto& level : allTiles)
    for (auto& column : level)
      for (auto& tile : column)
        if (tile) MakeDisplay(*tile);
}

void IsoLayer::UpdateDataForTile(std::int32_t z, std::int32_t x, std::int32_t y) {
  if (z < 0 || x < 0 || y < 0) return;
  const auto zi = static_cast<std::size_t>(z), xi = static_cast<std::size_t>(x), yi = static_cast<std::size_t>(y);
  if (zi >= allTiles.size() || xi >= allTiles[zi].size() || yi >= allTiles[zi][xi].size()) return;
  if (const auto& tile = allTiles[zi][xi][yi]) MakeDisplay(*tile);
}

std::shared_ptr<IsoLayer::IsoTile> IsoLayer::GetIsoTileByName(const std::string& name) const {
  for (const auto& level : allTiles)
    for (const auto& column : level)
      for (const auto& tile : column)
        if (tile && tile->TileInfo && tile->TileInfo->TextureName == name) return tile;
  return nullptr;
}

// The static weak pointer lets the texture go with its last user. The size arguments count just
// when a new one has to be drawn; while one is alive it is returned as it is.
std::shared_ptr<platform::display::Texture> IsoLayer::DiamondTexture(double width, double height) {
  static std::weak_ptr<platform::display::Texture> shared;
  if (auto texture = shared.lock()) return texture;
  // At least one pixel each way, which also keeps the divisions below from dividing by zero.
  const int w = std::max(1, static_cast<int>(std::ceil(width))), h = std::max(1, static_cast<int>(std::ceil(height)));
  platform::image::PixelImage pixels(w, h);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      // Distances run from pixel centres, as fractions of the half size. In a 4 by 2 picture,
      // pixel (0,0) gives 0.75 + 0.5 = 1.25 and stays clear, while (1,0) gives 0.25 + 0.5 = 0.75
      // and is painted.
      const double dx = std::fabs(px + 0.5 - w / 2.0) / (w / 2.0), dy = std::fabs(py + 0.5 - h / 2.0) / (h / 2.0);
      if (dx + dy <= 1) pixels.Set(px, py, {0xFF, 0, 0, 0xFF});
    }
  platform::display::TextureOptions options;
  options.mipMapping = false;
  auto texture = platform::display::Texture::FromImage(pixels, options);
  shared = texture;
  return texture;
}

// Each call wraps the shared diamond in a new image, so every collision cell has a display object
// of its own to place.
std::shared_ptr<IsoTexture> IsoLayer::CollisionTexture() const {
  auto texture = std::make_shared<IsoTexture>(IsoTexture::TEXTURE_SHAPE);
  const auto diamond = DiamondTexture(tileWidth, tileHeight);
  auto picture = std::make_shared<IsoImage>(diamond);
  picture->scaleX = tileAngle;
  picture->scaleY = tileAngle / 2;
  texture->UseObject = std::static_pointer_cast<platform::display::DisplayObject>(picture);
  // MakeDisplay negates this into a pivot at half the width, which puts the diamond's top corner
  // on the cell's point.
  texture->OffsetPivot = {-diamond->Width() / 2, 0};
  return texture;
}

// Replaces whatever display the tile had. An early return leaves it without one, for an unnamed or
// EMPTY cell, an unknown texture, or a collision cell outside builder mode. The new display is not
// attached here; that is left to UpdateTiles.
void IsoLayer::MakeDisplay(IsoTile& tile) {
  DestroyDisplay(tile);
  if (!tile.TileInfo) return;
  const IsoTileInfo& cell = *tile.TileInfo;
  if (cell.TextureName.empty() || cell.TextureName == IsoTileInfo::EMPTY) return;
  std::shared_ptr<IsoTexture> texture;
  if (layerInfo->LayerType == IsoLayerType::LAYERTYPE_COLLISION) {
    if (buildMode != IsoBuildMode::MODE_BUILDER) return;
    texture = CollisionTexture();
  } else if (const auto& textures = mapInfo->TextureList()) {
    texture = textures->GetTextureByName(cell.TextureName);
  }
  if (!texture) return;
  tile.TileIsoTexture = texture;
  const double halfTile = tileHeight / 2;
  // The middle of the cell in grid units: column 3, row 5 gives (3.5, 5.5).
  const platform::display::Point realPos{cell.Column + 0.5, cell.Row + 0.5};
  if (texture->TextureType == IsoTexture::TEXTURE_SHAPE) {
    tile.display = texture->UseDisplay();
    if (!tile.display) return;
    tile.display->pivotX = -texture->OffsetPivot.x;
    tile.display->pivotY = -texture->OffsetPivot.y;
  } else if (texture->TextureType == IsoTexture::TEXTURE_ARMATURE) {
    tile.Armature = texture->ArmatureFactory
                        ? texture->ArmatureFactory->BuildLightArmature(cell.TextureName, "skeleton", "texture")
                        : nullptr;
    if (!tile.Armature) return;
    // The sprite gives the armature's display the same grid position and depth box that a still
    // picture has.
    auto sprite = std::make_shared<IsoSprite>();
    sprite->AddChild(tile.Armature->Display());
    sprite->TileRealPos = realPos;
    sprite->pivotY = -halfTile;
    sprite->touchable = false;
    tile.display = sprite;
  } else {
    const auto picture = texture->UseTexture();
    if (!picture) return;
    auto image = std::make_shared<IsoImage>(picture);
    if (cell.TextureName == FENCE_ALONG_X) image->maxXRelative = FENCE_LENGTH;
    if (cell.TextureName == FENCE_ALONG_Y) image->maxYRelative = FENCE_LENGTH;
    image->TilePos = {static_cast<double>(cell.Column), static_cast<double>(cell.Row)};
    image->TileRealPos = realPos;
    image->touchable = touchableTiles;
    image->scaleX = texture->Scaling.x;
    image->scaleY = texture->Scaling.y;
    image->pivotX = -texture->OffsetPivot.x;
    // Half a tile lower than the texture's own offset: with OffsetPivot.y -80 and tiles 50 high
    // the pivot is 80 - 25 = 55, so the picture starts 55 above the cell's point.
    image->pivotY = -texture->OffsetPivot.y - halfTile;
    tile.display = image;
  }
  tile.display->x = cell.TileX + texture->OffsetPosition.x;
  tile.display->y = cell.TileY + texture->OffsetPosition.y;
  tile.Position = {tile.display->x, tile.display->y};
  // Runs after the grid position, fence lengths and display position are set. A collision shape is
  // an IsoImage too, so the test goes by the display's class and not by the texture type.
  if (auto* image = dynamic_cast<IsoImage*>(tile.display.get())) image->UpdateDepthBox();
  if (auto* sprite = dynamic_cast<IsoSprite*>(tile.display.get())) sprite->UpdateDepthBox();

  double width = 0, height = 0;
  if (const auto t = texture->UseTexture()) {
    width = t->Width(), height = t->Height();
  } else if (const auto d = texture->UseDisplay()) {
    width = d->Width(), height = d->Height();
  }
  // The same offsets as the image's pivot with the sign turned: -80 + 25 = -55 for the numbers
  // above. With neither texture nor display to measure, the size stays 0 and culling tests a
  // single point.
  tile.picture = Rectangle{texture->OffsetPivot.x, texture->OffsetPivot.y + halfTile, width, height};
}

// Detach comes first because it needs the display and the armature to take them off the layer and
// the clock. TileInfo stays, so MakeDisplay can build the tile anew.
void IsoLayer::DestroyDisplay(IsoTile& tile) {
  Detach(tile);
  armature::ArmatureRelease::Release(tile.Armature);
  if (tile.display) {
    tile.display->RemoveFromParent();
    tile.display->Dispose();
  }
  tile.TileIsoTexture.reset();
  tile.display.reset();
}

void IsoLayer::Attach(IsoTile& tile) {
  AddChild(tile.display);
  // A tile already listed keeps its slot, so no tile is in the list twice.
  if (tile.attachedIndex < 0) {
    tile.attachedIndex = static_cast<int>(attached.size());
    attached.push_back(&tile);
  }
  if (tile.Armature) {
    armature::AnimationClock::Current().Add(tile.Armature);
    tile.Armature->GetAnimation().Play();
  }
}

void IsoLayer::Detach(IsoTile& tile) {
  if (tile.attachedIndex < 0) return;
  if (tile.display && tile.display->Parent() == this) RemoveChild(tile.display.get());
  if (tile.Armature) armature::AnimationClock::Current().Remove(tile.Armature.get());
  const auto index = static_cast<std::size_t>(tile.attachedIndex);
  // The last entry fills the gap, avoiding a shift of the rest: detaching A from A, B, C leaves C,
  // B with C's index now 0. If the tile is itself the last, these lines write it onto itself, so
  // the -1 has to come after them.
  attached[index] = attached.back();
  attached[index]->attachedIndex = tile.attachedIndex;
  attached.pop_back();
  tile.attachedIndex = -1;
}

bool IsoLayer::InWindow(const IsoTileInfo& cell) const {
  return cell.Row >= window.startRow && cell.Row <= window.endRow && cell.Column >= window.startColumn &&
         cell.Column <= window.endColumn;
}

bool IsoLayer::IsSeeThrough(std::int32_t gridValue) const {
  // Grid values are texture index plus one: 5 means texture 4, and 0, an empty cell, becomes -1
  // and is refused.
  const std::int32_t index = gridValue - 1;
  return index >= 0 && static_cast<std::size_t>(index) < seeThroughTextures.size() &&
         seeThroughTextures[static_cast<std::size_t>(index)];
}

void IsoLayer::RefreshUnusedTiles() {
  // Backwards, because Detach moves the last entry into slot i, and that entry has already been
  // tested.
  for (std::size_t i = attached.size(); i-- > 0;) {
    IsoTile& tile = *attached[i];
    if (!tile.TileInfo || !InWindow(*tile.TileInfo)) Detach(tile);
  }
}

void IsoLayer::UpdateTiles(std::int32_t startRow, std::int32_t endRow, std::int32_t startColumn, std::int32_t endColumn,
                           const Rectangle& viewport, bool forceRefresh) {
  // Stored before RefreshUnusedTiles, which compares the attached tiles with it. It keeps the
  // caller's bounds; clamping to the grid affects the loops alone.
  window = {startRow, endRow, startColumn, endColumn};
  RefreshUnusedTiles();
  if (!layerInfo || layerInfo->LayerDataInt.empty() || allTiles.empty()) return;
  const auto& grid = layerInfo->LayerDataInt[0];
  if (grid.empty()) return;
  endColumn = std::min(endColumn, static_cast<std::int32_t>(grid.size()) - 1);
  if (endColumn < 0 || startColumn > endColumn) return;
  endRow = std::min(endRow, static_cast<std::int32_t>(grid[static_cast<std::size_t>(endColumn)].size()) - 1);
  const auto& tiles = allTiles[0];
  const double pad = viewMargin;
  const double cx = viewport.x + viewport.width / 2, cy = viewport.y + viewport.height / 2;
  for (std::int32_t c = std::max(startColumn, 0); c <= endColumn; ++c) {
    const auto& column = grid[static_cast<std::size_t>(c)];
    if (static_cast<std::size_t>(c) >= tiles.size()) break;
    for (std::int32_t r = std::max(startRow, 0); r <= endRow; ++r) {
      const auto ri = static_cast<std::size_t>(r);
      // Columns may be shorter than endRow, and the number grid and the tile grid may differ in
      // size, so both are checked for each row.
      if (ri >= column.size() || column[ri] == 0 || ri >= tiles[static_cast<std::size_t>(c)].size()) continue;
      IsoTile* tile = tiles[static_cast<std::size_t>(c)][ri].get();
      if (!tile || !tile->display || !tile->TileInfo) continue;
      const IsoTileInfo& cell = *tile->TileInfo;
      Rectangle box = tile->picture;
      // A mirrored picture reaches to the other side of its pivot: x -30 with width 100 covers -30
      // to 70, mirrored -70 to 30, hence -(100 - 30) = -70.
      if (tile->display->scaleX < 0) box.x = -(box.width + tile->picture.x);
      if (tile->display->scaleY < 0) box.y = -(box.height + tile->picture.y);
      const double left = cell.TileX + box.x, top = cell.TileY + box.y;
      if (left + box.width < viewport.x - pad || top + box.height < viewport.y - pad ||
          left > viewport.x + viewport.width + pad || top > viewport.y + viewport.height + pad) {
        Detach(*tile);
        continue;
      }
      if (UseObjectAlpha && IsSeeThrough(column[ri])) {
        // The tile must stand below the view's centre and rise past it. With cy 300, a cell at 400
        // whose picture tops out at 150 qualifies if it also spans cx; one at 280 stays opaque.
        const bool hidesCentre = left + box.width > cx - SEE_THROUGH_MARGIN && left < cx + SEE_THROUGH_MARGIN &&
                                 cell.TileY > cy && top + SEE_THROUGH_MARGIN < cy;
        tile->SetAlpha(hidesCentre ? SEE_THROUGH_ALPHA : 1);
      }
      // An attached tile is left in place, keeping its order among the children, unless a refresh
      // is forced.
      if (forceRefresh || tile->attachedIndex < 0) {
        Detach(*tile);
        tile->TileName = cell.TextureName;
        Attach(*tile);
      }
    }
  }
}

void IsoLayer::Dispose() {
  if (disposed) return;
  disposed = true;
  // Map objects come off before anything is disposed. With the indices then reset and the list
  // emptied, the Detach inside DestroyDisplay returns at once.
  RemoveChildren();
  for (IsoTile* tile : attached) tile->attachedIndex = -1;
  attached.clear();
  for (auto& level : allTiles)
    for (auto& column : level)
      for (auto& tile : column)
        if (tile) {
          DestroyDisplay(*tile);
          // Others may still hold the tile through the shared pointer GetIsoTileByName returns, so
          // it is emptied as well as dropped.
          tile->Dispose();
        }
  allTiles.clear();
  RemoveFromParent();
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::isoengine::isolayers
