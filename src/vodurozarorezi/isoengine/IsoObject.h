// The engine's movable, animated map object: one armature in an inner sprite, standing in a
// depth-sorted layer, walking a path of cells leg by leg (to each cell's top vertex) or straight
// to a map point, at Speed milliseconds per map pixel. Its owner calls CheckIfObjectInView and
// UpdatePosition once a frame; game objects extend it and override the virtual hooks.
//
// Every move order goes through its walks (MoveToXY, MoveToTile, MoveToTileNow): where a tap, a
// route or a placement sends an object is decided here and nowhere else, and only the walks set
// its destination.
//
// Coordinates: (x, y) is the anchor in map coordinates; the ground position is (x, y) - AddPos;
// the feet, PositionCenter, lie TileHeight / 2 below the anchor.
//
// Sections: facings | construction | fields | walks and movement (IsoObject.cpp) |
//           skin, facing, hops, culling (IsoObjectSkin.cpp) | dispose
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/isoengine/IsoLayerInfo.h"
#include "vodurozarorezi/isoengine/IsoSprite.h"

namespace vodurozarorezi::isoengine {

class IsoMapInfo;
class IsoView;

class IsoObject : public IsoSprite {
 public:
  using Point = platform::display::Point;
  using Path = std::vector<Point>;

  // --- facings: back is up the screen, front down; 1 and 5 lie along the flat y axis, 3 and 7
  // along the flat x axis ---
  static constexpr std::uint32_t DIRECTION_BACK = 0;
  static constexpr std::uint32_t DIRECTION_BACKRIGHT = 1;
  static constexpr std::uint32_t DIRECTION_RIGHT = 2;
  static constexpr std::uint32_t DIRECTION_FRONTRIGHT = 3;
  static constexpr std::uint32_t DIRECTION_FRONT = 4;
  static constexpr std::uint32_t DIRECTION_FRONTLEFT = 5;
  static constexpr std::uint32_t DIRECTION_LEFT = 6;
  static constexpr std::uint32_t DIRECTION_BACKLEFT = 7;
  static constexpr std::uint32_t DIRECTION_NONE = 10;

  // The slowest pace never goes below this many ms per map pixel, so a leg never takes no time.
  static constexpr double MIN_SPEED = 1;
  // A move order whose target lies this close to the feet on both axes counts as reached.
  static constexpr double ARRIVED_DISTANCE = 5;
  // Seconds during which tap moves are ignored after the look-ahead met a blocked cell.
  static constexpr double BLOCK_MOVEMENT_TIME = 0.5;
  // Map pixels beyond the viewport within which an object stays in the display list.
  static constexpr double VIEW_MARGIN = 100;
  // Alpha of an object that hides the view's centre, and seconds of an alpha change.
  static constexpr double SEE_THROUGH_ALPHA = 0.65;
  static constexpr double ALPHA_TIME = 0.2;
  // The target of a leg while none is under way.
  static constexpr Point NO_LEG{-1000, -1000};

  // --- construction ---
  IsoObject(std::string id, std::int32_t assetTypeId, std::shared_ptr<IsoLayerInfo> collisionLayerInfo = nullptr);
  ~IsoObject() override;

  // --- fields ---
  // The see-through rule of the view's centre applies to the object.
  bool ShowAlphaMiddleScreen = false;
  // Seconds of one loop of a walk animation; -1: the animation's own length.
  double AnimationPlayTime = -1;
  // Set for 0.5 s after the look-ahead met a blocked cell; the view drops tap moves meanwhile.
  bool BlockMovementChange = false;
  // The layer whose cell the object blocks (with createCollision) and whose free cells it
  // remembers; the look-ahead's test layer unless MovingLayerInfo is set.
  std::shared_ptr<IsoLayerInfo> CollisionLayerInfo;
  // When set: the look-ahead's test layer and the layer the view finds paths on.
  std::shared_ptr<IsoLayerInfo> MovingLayerInfo;
  // Runs when a movement ends at its destination; stays set until its owner clears it.
  std::function<void()> CallFunctionAtDestination;
  // The layer display the stage adds the object to.
  std::string AddToLayer = "foreground";
  // A re-path after a blocked look-ahead is under way.
  bool collisionRetrying = false;
  // The object blocks the cell its feet are in, in CollisionLayerInfo.
  bool createCollision = false;
  // The object walks a route of several paths: at the end of one it keeps moving until the
  // next is given.
  bool IsPathMovingTowardFinalDestination = false;
  std::string Id;
  std::int32_t assetTypeId;
  // Freezes movement and the hop timer.
  bool ForceStopMoving = false;
  // Set by Pause, cleared by Resume.
  bool PauseArmature = false;
  // The object stands still between two walk cycles.
  bool Paused = false;
  // ms of standing still between two walk cycles.
  double PauseBetweenAnimation = 0;
  // ms positions of the first animation's "JumpStart" and "JumpEnd" events, -1 none.
  double StopJumpStartAt = -1;
  double StopJumpEndAt = -1;
  // Movement is held outside the airborne part of a hop.
  bool StopJumpAnim = false;
  // ms since the walk cycle (re)started, and ms of one cycle (no cycle ends before a skin).
  double JumpTimer = 0;
  double JumpTotalTime = std::numeric_limits<double>::infinity();
  // TilePos at the start of the last update; the last cell left while it was free.
  Point LastTilePos{0, 0};
  Point PreviousAvailableTilePos{-1, -1};
  // Route of cells and the point of it being walked to (game objects).
  Path DestinationFinalPath;
  std::int32_t DestinationFinalPathIndex = 0;
  // Targeting centre.
  std::optional<Point> center;
  // ms left on the current leg: -1 idle, 0 arrived.
  std::int32_t numOfTime = -1;
  // PositionCenter lies TileHeight / 2 below the anchor (projectiles: false).
  bool AddTileHeightToPos = true;
  // Measured from the skin: frame offsets and the largest texture size of its images.
  platform::display::Rectangle ObjectRect;
  // Bounds of the inner sprite in its own space.
  platform::display::Rectangle ObjectOffset;
  // Display offset of the anchor, px.
  Point AddPos{0, 0};
  // Velocity of the current leg in px per ms; (0, 0) not moving.
  Point addTo{0, 0};
  // The feet.
  Point PositionCenter{0, 0};

  const std::shared_ptr<platform::skeleton::Armature>& ObjectArmature() const { return armature; }
  const std::shared_ptr<platform::display::Sprite>& ObjectSprite() const { return objectSprite; }
  // ms per map pixel, never below MIN_SPEED (NaN counts as MIN_SPEED).
  double Speed() const { return speed; }
  void SetSpeed(double value);
  // The remaining path of cells; null when none is held.
  const std::optional<Path>& MovePath() const { return movePath; }
  // Null first ends any movement. A path is walked from the next update on; given while the
  // feet are within 5 px of DestinationCurrentPos it ends the move at once.
  void SetMovePath(std::optional<Path> path);
  std::uint32_t CurrentDirection() const { return currentDirection; }
  const std::string& CurrentAnimationDirectionName() const { return currentAnimationDirectionName; }
  bool ObjectInView() const { return objectInView; }
  double CurrentAngle() const { return currentAngle; }
  // The cell of the last move order (the re-path target), the last cell of the current path
  // and the map point of the current move order; none before the first.
  const std::optional<Point>& DestinationCurrentUnchangedTile() const { return destinationCurrentUnchangedTile; }
  const std::optional<Point>& DestinationCurrentTile() const { return destinationCurrentTile; }
  const std::optional<Point>& DestinationCurrentPos() const { return destinationCurrentPos; }
  // One of the game's objects: the game's object base marks itself so in its constructor, so
  // that a pass over a map's objects tells them apart without a cast.
  bool IsGameObject() const { return gameObject; }

  // --- walks (IsoObject.cpp), on the map the object stands on ---
  // To a map point (the anchor goes there): the point's cell, kept on the collision grid, is
  // reached by a route when it is blocked, else the object walks straight to the point. Dropped
  // while BlockMovementChange is set; a point whose cell is negative only stops the object.
  void MoveToXY(const IsoMapInfo& map, Point destinationPos);
  // A route from the object's cell to the tile on its moving (else collision) layer (without a
  // layer, the tile alone), aiming at the tile's centre.
  void MoveToTile(const IsoMapInfo& map, Point tile, bool useDiagonal = true);
  // Onto the tile's top vertex at once; with updateObjectDestination it is also the destination.
  void MoveToTileNow(const IsoMapInfo& map, Point tile, bool updateObjectDestination = true);
  // A copy of an object of another device takes over the destination its original reports.
  void ReplicateDestination(std::optional<Point> unchangedTile, std::optional<Point> pos, std::optional<Point> tile);

  // --- movement (IsoObject.cpp) ---
  virtual void SetMovement(std::optional<Path> path, bool resetDirection = false);
  // Ends any movement; the arrival callback runs first when the move had just arrived.
  virtual void ResetDirection();
  // Straight to a map point (the anchor goes there), kept on the grid.
  virtual void GoToPoint(Point newPoint);
  // The frame step; true when a leg started or ended or a straight move arrived.
  virtual bool UpdatePosition(IsoMapInfo& mapInfo, double time);
  virtual void UpdatePositionCenter(const IsoMapInfo& mapInfo);

  // --- presentation (IsoObjectSkin.cpp) ---
  // Shows or hides the inner sprite only.
  virtual void SetVisibility(bool value);
  // Makes the armature the skin: on the animation clock, shown at the first frame of its first
  // animation, measured, its hop events read. mapInfo and cache are for game objects.
  virtual void SetSkin(IsoMapInfo* mapInfo, std::shared_ptr<platform::skeleton::Armature> objectArmature,
                       bool cache = true);
  // Plays the walk animation of the facing from its start, looping; stops it on its first frame.
  virtual void StartMovementAnimation();
  virtual void StopMovementAnimation();
  // Culls the object against the view's viewport and applies the see-through rule; its owner
  // calls it first in every update.
  virtual void CheckIfObjectInView(IsoView& isoView);
  // Tweens the inner sprite's alpha there; nothing when it was the last alpha asked for.
  virtual void SetAlpha(double alpha);
  // Off the animation clock / back on it when in view (or forced).
  virtual void Pause();
  virtual void Resume(bool force = false);

  // --- dispose ---
  // Gives back the held cell, the armature (to the pool), the inner sprite, its tweens and
  // delayed calls, and leaves the parent; idempotent.
  void Dispose() override;
  // Draws nothing while out of view.
  void Render(platform::display::Painter& painter) override;

 protected:
  // A kind with a depth box gives its relative extents in its constructor: they are the
  // extents of the facings along the flat y axis, transposed for the x axis.
  void SetStartExtents(double minX, double maxX, double minY, double maxY);

  // For a kind that moves itself (a follow, a flight): the point it heads for and, when it has
  // one, the cell (the re-path target and the current path's end).
  void SetDestination(Point pos, std::optional<Point> tile = std::nullopt);
  // The game's object base calls it in its constructor (IsGameObject).
  void MarkGameObject() { gameObject = true; }

  // Hooks of a hop's take-off and landing.
  virtual void MovementStart() {}
  virtual void MovementEnd() {}
  // The look-ahead found the object pushed toward, or standing on, a blocked cell.
  virtual void CollisionDetected() {}
  // currentDirection from currentAngle (the table of facings).
  virtual void SetDirectionFromCurrentAngle();
  // Applies currentDirection: walk-animation name, mirroring, depth extents. The engine never
  // calls it: game objects do when they change animations.
  virtual void SetDirection();
  // Faces away from a map point, or toward it with inverse.
  virtual void UpdateAngle(double posX, double posY, bool inverse = false);
  virtual void SetObjectInView(bool value) { objectInView = value; }

  std::string currentAnimationDirectionName;
  bool isPathMoving = false;
  std::shared_ptr<platform::skeleton::AnimationState> currentAnimationState;
  double currentAnimationTime = 0;
  // Facing angle in degrees (step angle + 180) and the step angle in radians.
  double currentAngle = 0;
  double currentAngleRad = 0;
  std::uint32_t previousDirection = DIRECTION_NONE;
  std::uint32_t currentDirection = DIRECTION_NONE;
  bool armatureInPooler = false;
  std::string armatureName;
  std::shared_ptr<platform::display::Sprite> objectSprite;
  bool objectInView = true;
  std::weak_ptr<platform::display::DisplayObjectContainer> objectParent;
  // Target of the current leg; NO_LEG when none is under way.
  Point destination{0, 0};

 private:
  struct Extents {
    double minX, maxX, minY, maxY;
  };
  struct Metrics {
    double tileWidth = 0, tileHeight = 0, tileAngle = 2;
    std::int32_t columns = 0, rows = 0;
  };

  void RememberMetrics(const IsoMapInfo& mapInfo);
  // The hop timer of one update.
  void AdvanceHops(double time);
  // Starts and ends legs of the held path; true when one started or ended.
  bool StepPath();
  // Starts the leg to the path's first cell; false when it has zero length.
  bool StartLeg();
  void LookAhead(const IsoMapInfo& mapInfo, const IsoLayerInfo& layer);
  // Blocks the cell the feet are in, gives back the one left.
  void UpdateOwnCell();
  void ReleaseHeldCell();
  // A ground point brought onto the grid (the feet inside a cell of it), when the map is known.
  Point OnGrid(Point ground) const;
  void KeepOnGrid();
  void ScheduleUnblock();
  void ApplyExtents(const Extents& e);
  // Takes the armature off the clock and the display and gives it back to the pool (or disposes
  // it when the pool did not make it).
  void ReleaseArmature();

  double speed = 5;
  std::optional<Point> destinationCurrentUnchangedTile;
  std::optional<Point> destinationCurrentTile;
  std::optional<Point> destinationCurrentPos;
  bool gameObject = false;
  std::shared_ptr<platform::skeleton::Armature> armature;
  std::optional<Path> movePath;
  double pauseTime = 0;
  Extents startExtents;
  std::optional<double> currentAlpha;
  std::optional<Metrics> metrics;
  // The cell this object holds and the layer it holds it in.
  std::optional<Point> heldCell;
  std::weak_ptr<IsoLayerInfo> heldLayer;
  // Alive as long as the object: delayed calls and tweens check it.
  platform::core::Lifetime life;
  bool disposed = false;
};

}  // namespace vodurozarorezi::isoengine
