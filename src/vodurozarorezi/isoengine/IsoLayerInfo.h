// One layer of a map description: its cell records and integer grids, indexed [z][column][row]
// (only level 0 is used), and the path finder over its grid.
//
// A standard layer's integer grid holds texture index + 1 (0 for an empty cell), a collision
// layer's 0 (free) or 1 (blocked). After the map's Init a collision layer's path finder shares
// level 0 of the grid, so a cell that an object blocks counts in the next search at once.
//
// Objects that block the cell they stand on hold it: a held cell reads 1 in the integer grid
// until its last holder lets go, then its record's value again, so one object leaving never
// frees a cell that the map or another object still blocks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "platform/display/Point.h"
#include "vodurozarorezi/isoengine/IsoTileInfo.h"
#include "vodurozarorezi/isoengine/pathfinding/Pathfinder.h"

namespace vodurozarorezi::isoengine {

class IsoMapInfo;

class IsoLayerInfo : public platform::codec::Record<IsoLayerInfo> {
 public:
  using TileGrid = std::vector<std::vector<std::vector<std::shared_ptr<IsoTileInfo>>>>;
  using IntGrid = std::vector<std::vector<std::vector<std::int32_t>>>;

  IsoLayerInfo();

  // Every cell null after loading; nothing reads it.
  TileGrid LayerDataCopy;
  TileGrid LayerData;
  IntGrid LayerDataInt;
  std::string LayerName;
  bool LayerTouchable = false;
  std::string LayerType;

  // The route from start (excluded) to end (included), see Pathfinder::getPath; empty once the
  // layer is disposed.
  std::vector<platform::display::Point> GetPath(platform::display::Point startPoint, platform::display::Point endPoint,
                                                bool useDiag);
  // Shares LayerDataInt[zHeight] with the path finder (none for a level the grid lacks).
  void UpdatePathFinder(std::int32_t zHeight = 0);
  // Completes level 0 to the map's Column x Row: every missing cell gets an empty record at its
  // projected top vertex; the integer grid and the copy are cleared there. Cells beyond the map's
  // size that the grids hold stay.
  void CreateEmptyData(const IsoMapInfo& mapInfo);
  void Init(const IsoMapInfo& mapInfo) { CreateIntData(mapInfo); }
  // Rebuilds the integer grid from the cell records, each at its place in the grid.
  void CreateIntData(const IsoMapInfo& mapInfo);
  // Writes the integer cell of one record (at its Column and Row; nothing for a place outside
  // the grid).
  void UpdateIntDataForTile(const IsoMapInfo& mapInfo, const IsoTileInfo& tileInfo);
  // Drops the integer grid (and with it the path finder's) and the copy; empty cells become null.
  void ClearUnusedInformations();

  // One more holder of a cell of level 0 (nothing for a cell outside the grid); false then.
  bool HoldCell(std::int32_t column, std::int32_t row);
  // One holder less; the last one gives the cell back its record's value.
  void ReleaseCell(std::int32_t column, std::int32_t row);
  std::int32_t HoldCount(std::int32_t column, std::int32_t row) const;
  void Dispose();
  bool IsDisposed() const { return disposed; }

  // The layer's path finder; null once disposed.
  const pathfinding::Pathfinder* PathFinder() const { return pathFinder.get(); }

  static void DeclareMembers(platform::codec::Members<IsoLayerInfo>& m);

 private:
  // The value of a record in this layer's integer grid.
  std::int32_t IntValue(const IsoMapInfo& mapInfo, const IsoTileInfo& tileInfo) const;
  // After the integer grid was rebuilt or dropped: hands the path finder its level again.
  void RefreshPathFinder();
  // The value a record gives its cell of level 0, from its texture name alone.
  static std::int32_t RecordValue(const IsoTileInfo* tileInfo);
  // Writes 1 into every held cell of level 0 (after the grid was rebuilt).
  void ApplyHolds();

  std::shared_ptr<pathfinding::Pathfinder> pathFinder;
  std::int32_t pathLevel = -1;
  // Holders per cell of level 0, [column][row]; grown as cells are held.
  std::vector<std::vector<std::int32_t>> holds;
  bool disposed = false;
};

}  // namespace vodurozarorezi::isoengine
