// IsoLayerInfo: its stored members, grid completion, integer grids and path finding.
#include "vodurozarorezi/isoengine/IsoLayerInfo.h"

#include <algorithm>

#include "platform/core/Dispose.h"
#include "vodurozarorezi/isoengine/IsoLayerType.h"
#include "vodurozarorezi/isoengine/IsoMapInfo.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"

namespace vodurozarorezi::isoengine {
namespace {

// Grows and never shrinks, which is how cells beyond the map's size survive; new elements are
// null, 0 or empty.
template <class T>
void AtLeast(std::vector<T>& v, std::size_t size) {
  if (v.size() < size) v.resize(size);
}

}  // namespace

// The path finder, its level and the holds are left out: they are run-time state and not part of
// the stored record.
void IsoLayerInfo::DeclareMembers(platform::codec::Members<IsoLayerInfo>& m) {
  m.Add("LayerDataCopy", &IsoLayerInfo::LayerDataCopy)
      .Add("LayerData", &IsoLayerInfo::LayerData)
      .Add("LayerDataInt", &IsoLayerInfo::LayerDataInt)
      .Add("LayerName", &IsoLayerInfo::LayerName)
      .Add("LayerTouchable", &IsoLayerInfo::LayerTouchable)
      .Add("LayerType", &IsoLayerInfo::LayerType);
}

IsoLayerInfo::IsoLayerInfo() : pathFinder(std::make_shared<pathfinding::Pathfinder>()) {}

std::vector<platform::display::Point> IsoLayerInfo::GetPath(platform::display::Point startPoint,
                                                            platform::display::Point endPoint, bool useDiag) {
  if (!pathFinder) return {};
  return pathFinder->getPath(startPoint, endPoint, useDiag);
}

void IsoLayerInfo::UpdatePathFinder(std::int32_t zHeight) {
  if (!pathFinder) return;
  // The level is remembered so that each later rebuild of the grid can hand it to the path finder
  // again without the caller's help.
  pathLevel = zHeight;
  RefreshPathFinder();
}

void IsoLayerInfo::RefreshPathFinder() {
  // A negative level means that no level was chosen yet, as on layers whose path finder is never
  // used.
  if (!pathFinder || pathLevel < 0) return;
  if (static_cast<std::size_t>(pathLevel) < LayerDataInt.size()) {
    pathFinder->loadMap(LayerDataInt[static_cast<std::size_t>(pathLevel)]);
  } else {
    // Without this the path finder would go on searching a grid that the layer has already
    // dropped.
    pathFinder->unloadMap();
  }
}

void IsoLayerInfo::CreateEmptyData(const IsoMapInfo& mapInfo) {
  if (disposed) return;
  // A negative size counts as 0; cast directly to an unsigned type it would ask for an enormous
  // grid.
  const auto cols = static_cast<std::size_t>(std::max(mapInfo.Column, 0));
  const auto rows = static_cast<std::size_t>(std::max(mapInfo.Row, 0));
  AtLeast(LayerData, 1);
  AtLeast(LayerDataInt, 1);
  AtLeast(LayerDataCopy, 1);
  auto& data = LayerData[0];
  auto& ints = LayerDataInt[0];
  auto& copy = LayerDataCopy[0];
  AtLeast(data, cols);
  AtLeast(ints, cols);
  AtLeast(copy, cols);
  for (std::size_t c = 0; c < cols; ++c) {
    AtLeast(data[c], rows);
    AtLeast(ints[c], rows);
    AtLeast(copy[c], rows);
    for (std::size_t r = 0; r < rows; ++r) {
      if (!data[c][r]) {
        auto tile = std::make_shared<IsoTileInfo>();
        tile->Column = static_cast<std::int32_t>(c);
        tile->Row = static_cast<std::int32_t>(r);
        tile->TextureName = IsoTileInfo::EMPTY;
        // Both axes step by TileWidth because cells are square before projection: column 2, row 3
        // at width 64 starts at (128, 192), which cartToIso then projects in place.
        platform::display::Point top{static_cast<double>(c) * mapInfo.TileWidth,
                                     static_cast<double>(r) * mapInfo.TileWidth};
        IsoUtils::cartToIso(top, mapInfo.TileAngle);
        tile->TileX = static_cast<std::int32_t>(std::trunc(top.x));
        tile->TileY = static_cast<std::int32_t>(std::trunc(top.y));
        data[c][r] = std::move(tile);
      }
      // Records that were already there lose their integer value here as well; CreateIntData
      // brings it back.
      ints[c][r] = 0;
      copy[c][r] = nullptr;
    }
  }
  // Growing the grid can move its storage, so the path finder needs its level anew.
  RefreshPathFinder();
}

// The + 1 keeps 0 free for empty cells: a texture at index 4 is stored as 5. In a collision layer,
// a record with any texture name but EMPTY blocks.
std::int32_t IsoLayerInfo::IntValue(const IsoMapInfo& mapInfo, const IsoTileInfo& tileInfo) const {
  if (tileInfo.TextureName == IsoTileInfo::EMPTY) return 0;
  if (LayerType == IsoLayerType::LAYERTYPE_STANDARD)
    return mapInfo.TextureList() ? mapInfo.TextureList()->GetTextureIndex(tileInfo.TextureName) + 1 : 0;
  if (LayerType == IsoLayerType::LAYERTYPE_COLLISION) return 1;
  return 0;
}

void IsoLayerInfo::CreateIntData(const IsoMapInfo& mapInfo) {
  if (disposed) return;
  IntGrid grid(LayerData.size());
  for (std::size_t z = 0; z < LayerData.size(); ++z) {
    // Sizes follow the records and not the map, so columns of unequal length are fine; a null
    // record leaves its cell at 0.
    grid[z].resize(LayerData[z].size());
    for (std::size_t c = 0; c < LayerData[z].size(); ++c) {
      const auto& column = LayerData[z][c];
      grid[z][c].assign(column.size(), 0);
      for (std::size_t r = 0; r < column.size(); ++r)
        if (column[r]) grid[z][c][r] = IntValue(mapInfo, *column[r]);
    }
  }
  LayerDataInt = std::move(grid);
  // The new grid knows only the records, so the held cells are blocked again first. The path
  // finder then gets this grid in place of the one just replaced.
  ApplyHolds();
  RefreshPathFinder();
}

void IsoLayerInfo::UpdateIntDataForTile(const IsoMapInfo& mapInfo, const IsoTileInfo& tileInfo) {
  if (LayerType != IsoLayerType::LAYERTYPE_STANDARD && LayerType != IsoLayerType::LAYERTYPE_COLLISION) return;
  if (LayerDataInt.empty() || tileInfo.Column < 0 || tileInfo.Row < 0) return;
  auto& level = LayerDataInt[0];
  const auto c = static_cast<std::size_t>(tileInfo.Column), r = static_cast<std::size_t>(tileInfo.Row);
  if (c >= level.size() || r >= level[c].size()) return;
  // A held cell stays 1, so changing a tile cannot free a cell that an object stands on. The last
  // release reads the record in LayerData, so the new tile has to be stored there too.
  level[c][r] = HoldCount(tileInfo.Column, tileInfo.Row) > 0 ? 1 : IntValue(mapInfo, tileInfo);
}

std::int32_t IsoLayerInfo::RecordValue(const IsoTileInfo* tileInfo) {
  return tileInfo && tileInfo->TextureName != IsoTileInfo::EMPTY ? 1 : 0;
}

// Each true result needs exactly one ReleaseCell. With two holders the count is 2; the first
// release leaves 1 and the cell blocked, the second gives back the record's value. After false
// nothing was counted, so a release could take away another object's hold.
bool IsoLayerInfo::HoldCell(std::int32_t column, std::int32_t row) {
  if (LayerDataInt.empty() || column < 0 || row < 0) return false;
  auto& level = LayerDataInt[0];
  const auto c = static_cast<std::size_t>(column), r = static_cast<std::size_t>(row);
  if (c >= level.size() || r >= level[c].size()) return false;
  AtLeast(holds, c + 1);
  AtLeast(holds[c], r + 1);
  ++holds[c][r];
  level[c][r] = 1;
  return true;
}

void IsoLayerInfo::ReleaseCell(std::int32_t column, std::int32_t row) {
  if (column < 0 || row < 0) return;
  const auto c = static_cast<std::size_t>(column), r = static_cast<std::size_t>(row);
  // A release without a holder is ignored, so a count never goes below 0.
  if (c >= holds.size() || r >= holds[c].size() || holds[c][r] == 0) return;
  if (--holds[c][r] > 0) return;
  // The count has already dropped by now, so it stays right even while the integer grid is gone.
  if (LayerDataInt.empty()) return;
  auto& level = LayerDataInt[0];
  if (c >= level.size() || r >= level[c].size()) return;
  // A missing record counts as free, which covers the empty cells that ClearUnusedInformations
  // turned into null.
  const IsoTileInfo* record = nullptr;
  if (!LayerData.empty() && c < LayerData[0].size() && r < LayerData[0][c].size()) record = LayerData[0][c][r].get();
  level[c][r] = RecordValue(record);
}

std::int32_t IsoLayerInfo::HoldCount(std::int32_t column, std::int32_t row) const {
  if (column < 0 || row < 0) return 0;
  const auto c = static_cast<std::size_t>(column), r = static_cast<std::size_t>(row);
  return c < holds.size() && r < holds[c].size() ? holds[c][r] : 0;
}

void IsoLayerInfo::ApplyHolds() {
  if (LayerDataInt.empty()) return;
  auto& level = LayerDataInt[0];
  // Both sizes are checked because holds grows on its own and may be smaller or larger than the
  // rebuilt grid.
  for (std::size_t c = 0; c < holds.size() && c < level.size(); ++c)
    for (std::size_t r = 0; r < holds[c].size() && r < level[c].size(); ++r)
      if (holds[c][r] > 0) level[c][r] = 1;
}

// The holds are kept, so a later CreateIntData blocks those cells again. Until then HoldCell
// returns false and UpdateIntDataForTile does nothing.
void IsoLayerInfo::ClearUnusedInformations() {
  LayerDataInt.clear();
  LayerDataCopy.clear();
  for (auto& level : LayerData)
    for (auto& column : level)
      for (auto& tile : column)
        if (tile && tile->TextureName == IsoTileInfo::EMPTY) tile = nullptr;
  // The grid is empty now, so this unloads the path finder's map, if a level had been chosen.
  RefreshPathFinder();
}

void IsoLayerInfo::Dispose() {
  if (disposed) return;
  disposed = true;
  // The path finder goes before the grid it shares. With it null and the flag set, searches return
  // an empty route and the grid builders do nothing.
  platform::core::DisposeAndReset(pathFinder);
  LayerData.clear();
  LayerDataCopy.clear();
  LayerDataInt.clear();
  holds.clear();
}

}  // namespace vodurozarorezi::isoengine
