// The trap placer: shows a trap the player is about to set as a ghost on the map (its own
// armature at alpha 0.75, an arrow under it, its range on the ground, cancel and accept buttons
// above it), lets the player drag it from tile to tile, tints it red and greys the accept button
// while its tile is blocked, and tells its listeners "select" (accept on a free tile), "change"
// (the ghost grabbed or moved) and "cancel". It neither pays energy nor puts the trap down: the
// stage does, and reuses one placer for the whole match.
//
// Every tile it takes is kept on the map's grid (the ghost stops at the edge); a tile that is no
// cell (not a finite number) counts as blocked.
//
// The buttons stay fully on the view and above the controls along the bottom of the screen
// wherever the ghost is (they slid under them as the camera followed the hero), and a touch in
// the button sprite, on a button or on the margin around them, never reaches the map (a near miss
// walked the hero away).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Image.h"
#include "platform/display/Point.h"
#include "platform/display/Quad.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IVellObjectStage.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"

namespace vodurozarorezi::hedgewick::stages::trapsetter {

class TrapSetter : public platform::core::EventDispatcher {
 public:
  using Point = platform::display::Point;
  using Trap = std::shared_ptr<isovellobject::IsoVellObject>;

  static inline const std::string SELECT = "select";
  static inline const std::string CHANGE = "change";
  static inline const std::string CANCEL = "cancel";
  static constexpr double GHOST_ALPHA = 0.75;
  static constexpr std::uint32_t FREE_TINT = 0xFFFFFF;
  static constexpr std::uint32_t BLOCKED_TINT = 0xFF0000;
  static constexpr std::uint32_t RANGE_COLOR = 0x00FF00;
  static constexpr double RANGE_ALPHA = 0.15;
  static constexpr double RANGE_LINE = 10;
  static constexpr int RANGE_SIDES = 60;
  static constexpr double ARROW_TILES = 2.5;
  static constexpr double BUTTON_GAP = 1.08;
  // The buttons stand this far above where the trap's health bar would.
  static constexpr double BAR_LIFT = 20;
  // The margin around the buttons that takes touches, in button widths.
  static constexpr double TOUCH_MARGIN = 0.5;

  // Builds the buttons (HUD textures "AcceptButton", "RefuseButton"), the arrow ("TrapArrow")
  // and the empty range marks; the buttons are sized from the view's size.
  explicit TrapSetter(isovellobject::IVellObjectStage* stage);
  ~TrapSetter() override;

  // Shows the trap as a ghost on the tile; the caller then puts it on the tile (MoveToTileNow)
  // and sets its owner.
  void AddTrapSetter(const Trap& trap, Point trapPosition);
  // Moves the ghost to the tile now, checks it and sends "change".
  void UpdateTrapPosition(Point position);
  // Checks the ghost's tile and shows the result.
  void CheckTrapCollision();
  // Ends the placement; TrapPosition stays.
  void RemoveTrapSetter();
  // With a tile only it counts as free and cancel takes no touches; none: the normal check.
  void OverrideManuallyCollision(std::optional<Point> point = std::nullopt);
  // The ghost stops taking touches (the buttons still work).
  void StopDrag();
  // The per-frame placement of the buttons and the range marks.
  void PlaceTrapInterface();
  void Dispose();

  const Trap& GetTrap() const { return trap; }
  Point TrapPosition() const { return trapPosition; }
  const std::shared_ptr<platform::display::Image>& AcceptTrapImage() const { return acceptTrap; }
  const std::shared_ptr<platform::display::Image>& AcceptTrapGrayImage() const { return acceptTrapGray; }
  const std::shared_ptr<platform::display::Image>& CancelTrapImage() const { return cancelTrap; }
  const std::shared_ptr<platform::display::Image>& ArrowTrapImage() const { return arrowTrap; }
  const std::shared_ptr<platform::display::Sprite>& TrapInterface() const { return trapInterface; }
  const std::shared_ptr<platform::display::Shape>& TrapRangeInner() const { return trapRangeInner; }
  const std::shared_ptr<platform::display::Shape>& TrapRangeLine() const { return trapRangeLine; }
  // The radius the range marks show (0: none).
  double RangeShown() const { return rangeShown; }
  // The tile is blocked (the grey accept button shows).
  bool TrapPositionCollision() const;
  // The tile the ghost stands on is a cell of the grid.
  bool TrapPositionOnGrid() const { return positionOnGrid; }

  bool dragTrap = false;

 private:
  // The tile kept on the grid; none when it is no cell at all.
  std::optional<Point> OnGrid(Point tile) const;
  void ShowRange();
  void Listen();
  void StopListening();
  void OnTouch(platform::display::TouchEvent& event, const platform::display::DisplayObject* target);
  // Moves the button sprite so that the buttons are on the view and above the bottom controls.
  void KeepButtonsInView();
  bool TileFree() const;

  isovellobject::IVellObjectStage* stage = nullptr;
  Trap trap;
  Point trapPosition{0, 0};
  bool positionOnGrid = false;
  std::shared_ptr<platform::display::Image> acceptTrap;
  std::shared_ptr<platform::display::Image> acceptTrapGray;
  std::shared_ptr<platform::display::Image> cancelTrap;
  std::shared_ptr<platform::display::Image> arrowTrap;
  std::shared_ptr<platform::display::Sprite> trapInterface;
  // The buttons' extent in the button sprite, and the transparent margin around them.
  double buttonsWidth = 0;
  double buttonsHeight = 0;
  std::shared_ptr<platform::display::Quad> touchMargin;
  std::shared_ptr<platform::display::Shape> trapRangeInner;
  std::shared_ptr<platform::display::Shape> trapRangeLine;
  std::optional<Point> overrideTrapPos;
  std::optional<Point> startTap;
  bool dragEnabled = true;
  double rangeShown = 0;
  bool disposed = false;
};

}  // namespace vodurozarorezi::hedgewick::stages::trapsetter
