// IsoObject: construction, the walks, the movement along paths and to points, the look-ahead, the
// held cell and the frame update.
#include "vodurozarorezi/isoengine/IsoObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/NumberConversion.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/analytics/MemoryTracker.h"
#include "vodurozarorezi/isoengine/IsoMapInfo.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/isoengine/IsoView.h"

namespace vodurozarorezi::isoengine {
namespace {

using Point = platform::display::Point;

// Halves go up.
double Round(double v) { return std::floor(v + 0.5); }

// Exact comparison with zero is enough because ResetDirection stores exact zeros; movement on one
// axis counts.
bool Moving(const Point& velocity) { return velocity.x != 0 || velocity.y != 0; }

// The value of a cell of level 0; cells outside the grid read as blocked.
std::int32_t CellValue(const IsoLayerInfo& layer, const Point& cell) {
  // Negative coordinates are refused before the casts, since converting a negative double to an
  // unsigned type is undefined.
  if (layer.LayerDataInt.empty() || cell.x < 0 || cell.y < 0) return 1;
  const auto& level = layer.LayerDataInt[0];
  const auto c = static_cast<std::size_t>(cell.x), r = static_cast<std::size_t>(cell.y);
  // The grid is indexed column first, and the row is checked against that column's own length, so
  // columns of unequal length are allowed.
  if (c >= level.size() || r >= level[c].size()) return 1;
  return level[c][r];
}

}  // namespace

IsoObject::IsoObject(std::string id, std::int32_t type, std::shared_ptr<IsoLayerInfo> collisionLayerInfo)
    : CollisionLayerInfo(std::move(collisionLayerInfo)),
      Id(std::move(id)),
      assetTypeId(type),
      objectSprite(std::make_shared<platform::display::Sprite>()),
      startExtents{minXRelative, maxXRelative, minYRelative, maxYRelative} {
  // -1 stands for "no cell yet": CellValue reads it as blocked, and UpdatePosition does not
  // remember it as a previous available cell.
  TilePos = {-1, -1};
  TileRealPos = {-1, -1};
  AddChild(objectSprite);
  touchable = false;
}

IsoObject::~IsoObject() {
  // Covers an object destroyed without Dispose: a delayed call still queued for it must not
  // outlive it.
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveByOwner(this);
}

void IsoObject::SetStartExtents(double minX, double maxX, double minY, double maxY) {
  minXRelative = minX, maxXRelative = maxX, minYRelative = minY, maxYRelative = maxY;
  startExtents = {minX, maxX, minY, maxY};
}

// The value multiplies the distance to give the duration of a walk, so a larger value means a
// slower object.
void IsoObject::SetSpeed(double value) { speed = std::max(MIN_SPEED, value); }

void IsoObject::SetMovePath(std::optional<Path> path) {
  if (!path) ResetDirection();
  // Worked out before the move below, which leaves the path's content unspecified.
  const bool given = path && !path->empty();
  movePath = std::move(path);
  destination = NO_LEG;
  if (!given) return;
  destinationCurrentTile = movePath->back();
  // The target is already within reach on both axes, so the path is dropped. Setting numOfTime to
  // 0 first is what makes ResetDirection treat this as an arrival and run the callback.
  if (destinationCurrentPos && std::fabs(destinationCurrentPos->x - PositionCenter.x) < ARRIVED_DISTANCE &&
      std::fabs(destinationCurrentPos->y - PositionCenter.y) < ARRIVED_DISTANCE) {
    numOfTime = 0;
    ResetDirection();
  }
}

void IsoObject::SetMovement(std::optional<Path> path, bool resetDirection) {
  if (resetDirection) ResetDirection();
  SetMovePath(std::move(path));
}

// Serves both for stopping and for arriving, and numOfTime tells them apart: exactly 0 means
// arrived and runs the callback, any other value is an interruption and stays silent. Callers that
// want an arrival set 0 first.
void IsoObject::ResetDirection() {
  if (CallFunctionAtDestination && numOfTime == 0) {
    // Cleared before the callback runs, so a ResetDirection called from inside it does not run it
    // again.
    numOfTime = -1;
    // The callback may drop the last owner of this object, or give it another callback.
    const auto self = weak_from_this().lock();
    auto callback = CallFunctionAtDestination;
    callback();
  }
  isPathMoving = false;
  destination = NO_LEG;
  addTo = {0, 0};
  movePath.reset();
  numOfTime = -1;
  collisionRetrying = false;
}

// --- walks ---

void IsoObject::MoveToXY(const IsoMapInfo& map, Point destinationPos) {
  if (BlockMovementChange) return;
  ResetDirection();
  SetMovePath(std::nullopt);
  Point tile = destinationPos;
  IsoUtils::isoToCart(tile, map.TileAngle);
  IsoUtils::getTileIndices(tile, map.TileWidth);
  // The old walk has already been dropped here, so a point beyond these edges leaves the object
  // standing.
  if (tile.x < 0 || tile.y < 0) return;
  if (const auto& layer = CollisionLayerInfo; layer && !layer->LayerDataInt.empty()) {
    const auto& grid = layer->LayerDataInt[0];
    if (!grid.empty()) {
      // Cells past the far edge are pulled back to the last one: with 40 columns, 45 becomes 39.
      // An empty column gives y = -1, which the test below catches.
      tile.x = std::min(tile.x, static_cast<double>(grid.size()) - 1);
      const auto& column = grid[static_cast<std::size_t>(tile.x)];
      tile.y = std::min(tile.y, static_cast<double>(column.size()) - 1);
      // A blocked target goes through the path finder; a free one is walked to in a straight line,
      // without a path.
      if (tile.y >= 0 && column[static_cast<std::size_t>(tile.y)] != 0) {
        MoveToTile(map, tile);
        return;
      }
    }
  }
  destinationCurrentUnchangedTile = tile;
  GoToPoint(destinationPos);
}

void IsoObject::MoveToTile(const IsoMapInfo& map, Point tile, bool useDiagonal) {
  const double tw = map.TileWidth, th = map.TileHeight, angle = map.TileAngle;
  Point start{x, y + th / 2};
  IsoUtils::isoToCart(start, angle);
  IsoUtils::getTileIndices(start, tw);
  // On the flat plane cells are squares of the tile width on both axes: cell (3, 5) with width 64
  // starts at (192, 320). The height only enters after the projection, as the half tile added
  // below.
  Point centre{tile.x * tw, tile.y * tw};
  IsoUtils::cartToIso(centre, angle);
  // Must be set before SetMovement, because SetMovePath compares it with PositionCenter to see
  // whether the object is already there.
  destinationCurrentPos = Point{centre.x, centre.y + th / 2};
  destinationCurrentUnchangedTile = tile;
  const auto& layer = MovingLayerInfo ? MovingLayerInfo : CollisionLayerInfo;
  // Without any layer the path is the target cell alone, so the object walks straight to it.
  SetMovement(layer ? layer->GetPath(start, tile, useDiagonal) : Path{tile});
}

void IsoObject::MoveToTileNow(const IsoMapInfo& map, Point tile, bool updateObjectDestination) {
  const double tw = map.TileWidth;
  Point top{tile.x * tw, tile.y * tw};
  IsoUtils::cartToIso(top, map.TileAngle);
  if (updateObjectDestination) {
    destinationCurrentPos = top;
    destinationCurrentUnchangedTile = tile;
    destinationCurrentTile = tile;
  }
  // Only the position changes: a path or velocity in progress is kept and carries on from the new
  // place.
  x = top.x + AddPos.x;
  y = top.y + AddPos.y;
}

void IsoObject::ReplicateDestination(std::optional<Point> unchangedTile, std::optional<Point> pos,
                                     std::optional<Point> tile) {
  destinationCurrentUnchangedTile = unchangedTile;
  destinationCurrentPos = pos;
  destinationCurrentTile = tile;
}

void IsoObject::SetDestination(Point pos, std::optional<Point> tile) {
  destinationCurrentPos = pos;
  if (!tile) return;
  destinationCurrentUnchangedTile = tile;
  destinationCurrentTile = tile;
}

// --- movement ---

void IsoObject::GoToPoint(Point newPoint) {
  // Pulled onto the grid first, so a straight walk has no target that KeepOnGrid would hold the
  // object back from.
  newPoint = OnGrid(newPoint);
  destinationCurrentPos = newPoint;
  const Point from{Round(x - AddPos.x), Round(y - AddPos.y)};
  // Distance times speed gives the duration, cut to a whole number. A distance of 120 with speed 5
  // gives 600, and a move of 120 to the right then yields addTo.x = 0.2 per unit of time.
  numOfTime = platform::core::ToInt32(IsoUtils::PointDistanceFast(from, newPoint) * speed);
  if (numOfTime == 0) {
    ResetDirection();
    return;
  }
  addTo = {(newPoint.x - (x - AddPos.x)) / numOfTime, (newPoint.y - (y - AddPos.y)) / numOfTime};
}

void IsoObject::UpdatePositionCenter(const IsoMapInfo& mapInfo) {
  PositionCenter = {x, AddTileHeightToPos ? y + mapInfo.TileHeight / 2.0 : y};
}

void IsoObject::RememberMetrics(const IsoMapInfo& mapInfo) {
  // An unusable map leaves the earlier metrics in place; the negated test also turns away a NaN
  // angle.
  if (mapInfo.TileWidth <= 0 || !(mapInfo.TileAngle > 0)) return;
  metrics = Metrics{static_cast<double>(mapInfo.TileWidth), static_cast<double>(mapInfo.TileHeight), mapInfo.TileAngle,
                    mapInfo.Column, mapInfo.Row};
}

Point IsoObject::OnGrid(Point ground) const {
  if (!metrics || metrics->columns <= 0 || metrics->rows <= 0) return ground;
  // The feet on the flat plane, kept two pixels inside the grid's edges so that the rounding of
  // the cell (up to 1.5 px on the flat plane) stays in the same cell.
  constexpr double INSET = 2;
  Point feet{ground.x, ground.y + metrics->tileHeight / 2};
  IsoUtils::isoToCart(feet, metrics->tileAngle);
  // The height also uses the tile width, since flat cells are square. With 40 columns of width 50
  // the feet stay between x = 2 and x = 1998.
  const double width = metrics->columns * metrics->tileWidth, height = metrics->rows * metrics->tileWidth;
  const Point inside{std::clamp(feet.x, INSET, width - INSET), std::clamp(feet.y, INSET, height - INSET)};
  // The original point is returned rather than its projection there and back, so KeepOnGrid's
  // exact comparison sees no change from rounding.
  if (inside == feet) return ground;
  Point back = inside;
  IsoUtils::cartToIso(back, metrics->tileAngle);
  return {back.x, back.y - metrics->tileHeight / 2};
}

void IsoObject::KeepOnGrid() {
  const Point ground{x - AddPos.x, y - AddPos.y};
  const Point kept = OnGrid(ground);
  if (kept == ground) return;
  x = kept.x + AddPos.x;
  y = kept.y + AddPos.y;
}

// Aims at the first cell of the path, which must not be empty. False means the leg is too short to
// last one unit of time; StepPath then counts it as ended and takes the next cell.
bool IsoObject::StartLeg() {
  Point target = movePath->front();
  IsoUtils::get2dFromTileIndices(target, metrics ? metrics->tileWidth : 0);
  IsoUtils::cartToIso(target, metrics ? metrics->tileAngle : 2);
  destination = target;
  isPathMoving = true;
  const Point from{Round(x - AddPos.x), Round(y - AddPos.y)};
  numOfTime = platform::core::ToInt32(IsoUtils::PointDistanceFast(from, target) * speed);
  if (numOfTime <= 0) {
    numOfTime = 0;
    return false;
  }
  addTo = {(target.x - x + AddPos.x) / numOfTime, (target.y - y + AddPos.y) / numOfTime};
  return true;
}

bool IsoObject::StepPath() {
  bool happened = false;
  // Each pass ends a leg (removing its cell), so the loop ends with the path.
  while (movePath) {
    if (destination == NO_LEG) {
      if (movePath->empty()) {
        // A path that was empty from the start never had a leg, so it reports no arrival.
        if (!isPathMoving) return happened;
        numOfTime = 0;
        // Here the path goes but addTo and the callback are left alone; UpdatePosition's branch
        // for movement without a path finishes the walk and reports the arrival.
        if (IsPathMovingTowardFinalDestination) {
          movePath.reset();
        } else {
          ResetDirection();
        }
        return true;
      }
      happened = true;
      if (StartLeg()) return true;
    } else if (numOfTime > 0) {
      return happened;
    }
    // The leg ended: up to whole pixels, on to the next cell.
    x = std::ceil(x);
    y = std::ceil(y);
    movePath->erase(movePath->begin());
    destination = NO_LEG;
    happened = true;
  }
  return happened;
}

void IsoObject::ScheduleUnblock() {
  BlockMovementChange = true;
  auto* juggler = platform::tween::Juggler::getInstance();
  if (!juggler) return;
  auto call = juggler->DelayCall(life.Guard([this] { BlockMovementChange = false; }), BLOCK_MOVEMENT_TIME);
  // The owner is what lets Dispose and the destructor remove this call while it is still waiting.
  call->SetOwner(this);
}

void IsoObject::LookAhead(const IsoMapInfo& mapInfo, const IsoLayerInfo& layer) {
  if (!metrics || layer.LayerDataInt.empty() || layer.LayerDataInt[0].empty()) return;
  const auto& grid = layer.LayerDataInt[0];
  const double tw = metrics->tileWidth, th = metrics->tileHeight;
  // Looks half a tile ahead of the feet. Heading right with tiles of 100 x 50 from ground point
  // (200, 100), the probe is (250, 125).
  Point probe{Round(x - AddPos.x + std::cos(currentAngleRad) * tw / 2),
              Round(y - AddPos.y + std::sin(currentAngleRad) * th / 2 + th / 2)};
  IsoUtils::isoToCart(probe, metrics->tileAngle);
  IsoUtils::getTileIndices(probe, tw);
  // Clamped so that walking along an edge tests the edge cell, where CellValue would read anything
  // outside as blocked.
  probe.x = std::clamp(probe.x, 0.0, static_cast<double>(grid.size()) - 1);
  const auto& column = grid[static_cast<std::size_t>(probe.x)];
  if (column.empty()) return;
  probe.y = std::clamp(probe.y, 0.0, static_cast<double>(column.size()) - 1);
  // One reaction per obstacle: the flag holds until the object enters another cell or
  // ResetDirection clears it.
  if (collisionRetrying) return;
  const bool ownBlocked = CellValue(layer, TilePos) != 0;
  if (probe != TilePos) {
    if (CellValue(layer, probe) == 0) return;
    // This holds off MoveToXY, which tests the flag; MoveToTile does not, so the detour below
    // still goes through.
    ScheduleUnblock();
    if (Moving(addTo)) {
      collisionRetrying = true;
      // When the object's own cell is blocked too, it backs out to the last free cell; otherwise
      // it asks for a new path to the same destination.
      if (ownBlocked && PreviousAvailableTilePos.x != -1) {
        MoveToTile(mapInfo, PreviousAvailableTilePos);
      } else if (destinationCurrentUnchangedTile) {
        MoveToTile(mapInfo, *destinationCurrentUnchangedTile);
      }
    } else {
      CollisionDetected();
      MoveToTile(mapInfo, TilePos);
    }
  } else if (ownBlocked && !movePath) {
    CollisionDetected();
    collisionRetrying = true;
    if (PreviousAvailableTilePos.x != -1) MoveToTile(mapInfo, PreviousAvailableTilePos);
  }
}

void IsoObject::ReleaseHeldCell() {
  if (!heldCell) return;
  // The cell is stored apart from TilePos, which has already moved on by now. If the layer no
  // longer exists there is nothing to give back.
  if (const auto layer = heldLayer.lock())
    layer->ReleaseCell(static_cast<std::int32_t>(heldCell->x), static_cast<std::int32_t>(heldCell->y));
  heldCell.reset();
  heldLayer.reset();
}

void IsoObject::UpdateOwnCell() {
  if (!CollisionLayerInfo || TilePos == LastTilePos) return;
  ReleaseHeldCell();
  // The new cell is recorded only if HoldCell accepted it, so a later release does not touch a
  // cell this object never took.
  if (createCollision &&
      CollisionLayerInfo->HoldCell(static_cast<std::int32_t>(TilePos.x), static_cast<std::int32_t>(TilePos.y))) {
    heldCell = TilePos;
    heldLayer = CollisionLayerInfo;
  }
  collisionRetrying = false;
}

bool IsoObject::UpdatePosition(IsoMapInfo& mapInfo, double time) {
  if (disposed) return false;
  // A callback may drop the last owner of this object.
  const auto self = weak_from_this().lock();
  RememberMetrics(mapInfo);
  LastTilePos = TilePos;
  if (!ForceStopMoving) AdvanceHops(time);
  if (Moving(addTo) && !Paused && !ForceStopMoving && !StopJumpAnim) {
    x += addTo.x * time;
    y += addTo.y * time;
    // Cut to a whole number on each call: 600 less 16.7 leaves 583. It can fall below 0, so the
    // arrival tests use <= 0.
    numOfTime = platform::core::ToInt32(numOfTime - time);
  }
  // Must come before the cell is computed, so that TilePos is taken from the corrected position.
  KeepOnGrid();
  const double th = mapInfo.TileHeight;
  Point real{std::ceil(x - AddPos.x), std::ceil(y + th / 2 - AddPos.y)};
  IsoUtils::isoToCart(real, mapInfo.TileAngle);
  IsoUtils::getRealTileIndices(real, mapInfo.TileWidth);
  TileRealPos = real;
  // TileRealPos keeps the fraction and TilePos the cell: (4.7, 2.2) lies in cell (4, 2).
  TilePos = {std::floor(real.x), std::floor(real.y)};

  const bool changed = x != PositionX || y != PositionY;
  previousDirection = currentDirection;
  if (changed) {
    currentAngleRad = std::atan2((y + AddPos.y) - PositionY, (x + AddPos.x) - PositionX);
    // Shifts atan2's range of -180 to 180 up to 0 to 360, so a move straight right reads as 180.
    currentAngle = currentAngleRad * 180 / std::numbers::pi + 180;
    SetDirectionFromCurrentAngle();
    // The same choice of layer as in MoveToTile, so the look-ahead and the path finder judge by
    // the same cells.
    const auto& test = MovingLayerInfo ? MovingLayerInfo : CollisionLayerInfo;
    if (test) LookAhead(mapInfo, *test);
    if (disposed) return false;
  }
  bool result = false;
  if (movePath) {
    result = StepPath();
  } else if (numOfTime <= 0 && Moving(addTo)) {
    // The count may have passed below 0; ResetDirection runs the callback only at exactly 0.
    numOfTime = 0;
    ResetDirection();
    result = true;
  }
  // A callback run above may have disposed this object, and going on would take a cell that
  // nothing releases afterwards.
  if (disposed) return result;
  UpdateOwnCell();
  // Runs after UpdateOwnCell, so a cell the object has just left is released before it is read and
  // can count as free.
  if (CollisionLayerInfo && LastTilePos.x != -1 && CellValue(*CollisionLayerInfo, LastTilePos) == 0)
    PreviousAvailableTilePos = LastTilePos;
  UpdatePositionCenter(mapInfo);
  UpdateDepthBox(th > 0 ? AddPos.y / th : 0);
  return result;
}

void IsoObject::Dispose() {
  if (disposed) return;
  disposed = true;
  life.End();
  if (auto* juggler = platform::tween::Juggler::getInstance()) {
    juggler->RemoveByOwner(this);
    juggler->RemoveTweens(objectSprite.get());
  }
  if (const auto self = std::dynamic_pointer_cast<IsoObject>(weak_from_this().lock()))
    analytics::MemoryTracker::track(self, "IsoObject");
  // Comes before the layer pointers are dropped: heldLayer is only a weak reference, and if this
  // object were the layer's last owner the cell could no longer be released.
  ReleaseHeldCell();
  CollisionLayerInfo.reset();
  MovingLayerInfo.reset();
  CallFunctionAtDestination = nullptr;
  ReleaseArmature();
  objectSprite->RemoveFromParent();
  objectSprite->Dispose();
  RemoveFromParent();
  IsoSprite::Dispose();
}

}  // namespace vodurozarorezi::isoengine
