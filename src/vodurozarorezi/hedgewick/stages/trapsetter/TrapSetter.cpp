// TrapSetter: the buttons, the ghost with its arrow and range, the tile check, the touches and
// the buttons following the ghost.
#include "vodurozarorezi/hedgewick/stages/trapsetter/TrapSetter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/core/Trace.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DisplayEvent.h"
#include "platform/gesture/Gesture.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/isoengine/IsoView.h"
#include "vodurozarorezi/utils/ColorizeObject.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace vodurozarorezi::hedgewick::stages::trapsetter {
namespace {

using platform::display::DisplayEvent;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

// Returns null, with a trace, when the stage, its HUD factory or the texture is absent. The placer
// then works without that image, which is why later uses of the buttons and the arrow test for
// null.
std::shared_ptr<platform::display::Image> HudImage(isovellobject::IVellObjectStage* stage, const std::string& name) {
  const auto factory = stage ? stage->HudFactory() : nullptr;
  auto image = factory ? factory->GetTextureDisplay(name) : nullptr;
  if (!image) platform::core::Trace("trapsetter: the HUD has no texture " + name);
  return image;
}

// Resets the scale first so that Width() gives the natural width. An image 100 wide, now at scale
// 0.5 and asked for 80, gets 0.8; measured without the reset it would get 80 / 50 = 1.6. An image
// with no width keeps scale 1.
void ScaleToWidth(platform::display::Image& image, double width) {
  image.scaleX = image.scaleY = 1;
  const double natural = image.Width();
  if (natural > 0) image.scaleX = image.scaleY = width / natural;
}

void Detach(const std::shared_ptr<platform::display::DisplayObject>& display) {
  if (display) display->RemoveFromParent();
}

}  // namespace

TrapSetter::TrapSetter(isovellobject::IVellObjectStage* stage)
    : stage(stage),
      acceptTrap(HudImage(stage, "AcceptButton")),
      cancelTrap(HudImage(stage, "RefuseButton")),
      arrowTrap(HudImage(stage, "TrapArrow")),
      trapInterface(std::make_shared<platform::display::Sprite>()),
      trapRangeInner(std::make_shared<platform::display::Shape>()),
      trapRangeLine(std::make_shared<platform::display::Shape>()) {
  auto* view = stage ? stage->IsometricView() : nullptr;
  const double m = view ? std::min(view->ViewWidth(), view->ViewHeight()) : 0;
  const auto* ratio = utils::ScaleRatio::getInstance();
  // The button width follows the view's shorter side, and only the second part grows with the
  // screen ratio. With m = 770 it is 55 + 35 = 90 at ratio 1 and 55 + 70 = 125 at ratio 2.
  const double width = m / 14 + m / 22 * (ratio ? ratio->Scale : 1);
  if (cancelTrap) {
    ScaleToWidth(*cancelTrap, width);
    trapInterface->AddChild(cancelTrap);
  }
  if (acceptTrap) {
    ScaleToWidth(*acceptTrap, width);
    acceptTrap->x = BUTTON_GAP * acceptTrap->Width();
    // The grey accept is a second image on the same texture, laid exactly over the first. It takes
    // no touches itself, and its visibility doubles as the record that the tile is blocked.
    acceptTrapGray = std::make_shared<platform::display::Image>(acceptTrap->GetTexture());
    acceptTrapGray->scaleX = acceptTrap->scaleX;
    acceptTrapGray->scaleY = acceptTrap->scaleY;
    acceptTrapGray->x = acceptTrap->x;
    auto grey = std::make_shared<platform::display::ColorMatrixFilter>();
    grey->AdjustSaturation(-1);
    grey->Cache();
    acceptTrapGray->SetFilter(grey);
    acceptTrapGray->touchable = false;
    acceptTrapGray->visible = false;
    // Accept first, then cancel, then the grey accept over the accept.
    trapInterface->AddChildAt(acceptTrap, 0);
    trapInterface->AddChild(acceptTrapGray);
  }
  // Measured before the touch margin is added, so that placing the sprite later centres the
  // buttons alone.
  buttonsWidth = trapInterface->Width();
  buttonsHeight = trapInterface->Height();
  // Under the buttons, a margin that takes the touches that just miss them.
  const double margin = TOUCH_MARGIN * (cancelTrap ? cancelTrap->Width() : 0);
  if (buttonsWidth > 0 && buttonsHeight > 0) {
    // The margin extends the area equally on all sides: buttons of 200 x 90 with a margin of 20
    // give a quad of 240 x 130 starting at (-20, -20).
    touchMargin = std::make_shared<platform::display::Quad>(buttonsWidth + 2 * margin, buttonsHeight + 2 * margin);
    touchMargin->x = touchMargin->y = -margin;
    touchMargin->alpha = 0;
    trapInterface->AddChildAt(touchMargin, 0);
  }
  // Whatever touches the button sprite is the placer's, never the map's.
  trapInterface->AddEventListener(
      TouchEvent::TOUCH, [](platform::core::Event& event) { event.StopPropagation(); }, -1, this);
}

TrapSetter::~TrapSetter() { Dispose(); }

// Turns a position into a whole cell of the map, pulling outside values to the nearest edge: with
// 10 columns, 12.7 becomes 9 and -0.5 becomes 0. Nothing is returned for a NaN or infinite
// coordinate, or without a map that has cells.
std::optional<TrapSetter::Point> TrapSetter::OnGrid(Point tile) const {
  if (!std::isfinite(tile.x) || !std::isfinite(tile.y)) return std::nullopt;
  auto* map = stage ? stage->MapInfo() : nullptr;
  if (!map || map->Column <= 0 || map->Row <= 0) return std::nullopt;
  return Point{std::clamp(std::floor(tile.x), 0.0, map->Column - 1.0),
               std::clamp(std::floor(tile.y), 0.0, map->Row - 1.0)};
}

// Takes over the caller's ghost and puts it on the map with arrow, buttons and range. A previous
// ghost is removed first, even if the view or map then turns out to be absent and the new one
// isn't taken. Tile and ghost must be set before ShowRange, Listen and CheckTrapCollision, which
// read them. The ghost isn't moved to the tile here; UpdateTrapPosition does that.
void TrapSetter::AddTrapSetter(const Trap& ghost, Point position) {
  if (disposed || !ghost || !ghost->ObjectInfo || !stage) return;
  if (trap) RemoveTrapSetter();
  auto* view = stage->IsometricView();
  auto* map = stage->MapInfo();
  if (!view || !view->Map() || !map) return;
  trap = ghost;
  const auto tile = OnGrid(position);
  // A position that gives no cell is kept as it came, but TileFree refuses it until a valid update
  // arrives.
  positionOnGrid = tile.has_value();
  trapPosition = tile.value_or(position);
  dragEnabled = true;
  trap->touchable = true;
  view->Map()->OverSprite()->AddChild(trap);
  trap->alpha = GHOST_ALPHA;
  if (arrowTrap) {
    ScaleToWidth(*arrowTrap, map->TileWidth * ARROW_TILES);
    trap->AddChildAt(arrowTrap, 0);
    // The ghost stands AddPos away from its cell, so the arrow takes that off again to be centred
    // on the cell. An arrow 60 wide with AddPos.x 10 goes to -40, which is 30 left of the cell's
    // centre.
    arrowTrap->x = -arrowTrap->Width() / 2 - trap->AddPos.x;
    arrowTrap->y = map->TileHeight / 2.0 - arrowTrap->Height() / 2 - trap->AddPos.y;
  }
  view->OverMap()->AddChild(trapInterface);
  ShowRange();
  Listen();
  CheckTrapCollision();
}

// The radius is the larger of the two attack distances, unless the object's own non-zero override
// replaces it. Earlier drawings are cleared first, so a ghost without a range doesn't show the
// last one's.
void TrapSetter::ShowRange() {
  auto* view = stage->IsometricView();
  auto* map = stage->MapInfo();
  const auto& attack = trap->Info->CurrentAttackProperties;
  double r = attack ? std::max(attack->TriggerAttackDistance, attack->FollowDistance) : 0;
  if (trap->ObjectInfo->OverwriteFollowDistance != 0) r = trap->ObjectInfo->OverwriteFollowDistance;
  trapRangeInner->Clear();
  trapRangeLine->Clear();
  rangeShown = 0;
  // A range no wider than one tile isn't drawn; written this way, the test also turns away NaN.
  if (!(r > map->TileWidth)) return;
  rangeShown = r;
  trapRangeInner->DrawEllipse(0, 0, r, r / 2, RANGE_COLOR, RANGE_ALPHA, RANGE_SIDES);
  trapRangeLine->DrawArc(0, 0, r, r - RANGE_LINE, 0, 2 * std::numbers::pi, RANGE_COLOR, 1, RANGE_SIDES);
  // The line is drawn as a circle and flattened to half its height to match the ellipse: for r =
  // 200 both reach 200 sideways and 100 up and down.
  trapRangeLine->scaleY = 0.5;
  const auto& ground = view->Map()->OverBackgroundSprite();
  ground->AddChild(trapRangeInner);
  ground->AddChild(trapRangeLine);
}

// All listeners carry this object as owner, so StopListening can take them off together. They
// capture a plain this and must be gone before the placer is.
void TrapSetter::Listen() {
  trap->AddEventListener(
      DisplayEvent::ENTER_FRAME, [this](platform::core::Event&) { PlaceTrapInterface(); }, 0, this);
  for (const auto& target : {std::static_pointer_cast<platform::display::DisplayObject>(trap),
                             std::static_pointer_cast<platform::display::DisplayObject>(acceptTrap),
                             std::static_pointer_cast<platform::display::DisplayObject>(cancelTrap)}) {
    if (!target) continue;
    // Serves only to tell the targets apart in OnTouch; a shared pointer in the listener would
    // make the display object keep itself alive.
    const auto* raw = target.get();
    target->AddEventListener(
        TouchEvent::TOUCH,
        [this, raw](platform::core::Event& event) {
          if (auto* touch = dynamic_cast<TouchEvent*>(&event)) OnTouch(*touch, raw);
        },
        0, this);
  }
}

// Must run while trap is still set, otherwise the ghost keeps its listeners. The button sprite's
// own touch listener stays on.
void TrapSetter::StopListening() {
  if (trap) trap->RemoveEventListenersOf(this);
  if (acceptTrap) acceptTrap->RemoveEventListenersOf(this);
  if (cancelTrap) cancelTrap->RemoveEventListenersOf(this);
}

// Moves the ghost to a cell. A position that gives no cell leaves the old tile in force, while one
// outside the map is pulled to the edge. CHANGE goes out last, so listeners find the new tile and
// its collision state in place.
void TrapSetter::UpdateTrapPosition(Point position) {
  if (!trap || !stage) return;
  const auto tile = OnGrid(position);
  if (!tile) {
    platform::core::Trace("trapsetter: a tile that is no cell is refused");
    return;
  }
  trapPosition = *tile;
  positionOnGrid = true;
  if (auto* map = stage->MapInfo()) trap->MoveToTileNow(*map, trapPosition);
  CheckTrapCollision();
  DispatchEventWith(CHANGE);
}

// Anything that can't be checked counts as blocked: no valid cell, no map, no layer, or a cell
// outside the layer's data.
bool TrapSetter::TileFree() const {
  if (!positionOnGrid) return false;
  // With an override, the collision layer isn't asked at all: that one tile is free and every
  // other is blocked.
  if (overrideTrapPos) return *overrideTrapPos == trapPosition;
  auto* map = stage ? stage->MapInfo() : nullptr;
  const auto& layer = trap ? trap->CollisionLayerInfo : nullptr;
  if (!map || !layer) return false;
  const auto z = static_cast<std::size_t>(std::max(0, map->CurrentZHeight));
  // OnGrid has left whole numbers from 0 up, so the casts lose nothing. The layer is indexed by
  // height, then column, then row.
  const auto c = static_cast<std::size_t>(trapPosition.x), r = static_cast<std::size_t>(trapPosition.y);
  const auto& grid = layer->LayerDataInt;
  if (z >= grid.size() || c >= grid[z].size() || r >= grid[z][c].size()) return false;
  return grid[z][c][r] == 0;
}

// Brings the grey accept and the ghost's tint into line with TileFree. It has to run after each
// change of tile or override, because OnTouch and TrapPositionCollision read the grey button
// instead of the grid.
void TrapSetter::CheckTrapCollision() {
  if (!trap) return;
  const bool free = TileFree();
  if (acceptTrapGray) acceptTrapGray->visible = !free;
  if (const auto& skin = trap->ObjectArmature())
    utils::ColorizeObject::ColorizeArmature(*skin, free ? FREE_TINT : BLOCKED_TINT);
}

// Gives the result of the last check, not a fresh look at the grid; only without a grey button is
// the tile tested here.
bool TrapSetter::TrapPositionCollision() const { return acceptTrapGray ? acceptTrapGray->visible : !TileFree(); }

// Serves the ghost and both buttons, with target saying which one the listener sits on. A press
// and release on the buttons is a tap; touches on the ghost drag it.
void TrapSetter::OnTouch(TouchEvent& event, const platform::display::DisplayObject* target) {
  const auto* began = event.GetTouch(trapInterface.get(), TouchPhase::Began);
  if (began) startTap = began->GetLocation(trapInterface.get());
  if (const auto* ended = event.GetTouch(trapInterface.get(), TouchPhase::Ended); ended && startTap) {
    const Point at = ended->GetLocation(trapInterface.get());
    // A finger that slid too far between press and release isn't a tap. With a slop of 10 the
    // limit is 40: a drift of (30, 20), about 36, still counts, and (30, 30), about 42, doesn't. A
    // slop of 0 switches the test off.
    const double tolerance = 4 * platform::gesture::Gesture::Slop();
    if (tolerance > 0 && std::hypot(at.x - startTap->x, at.y - startTap->y) > tolerance) return;
    event.StopPropagation();
    if (target == acceptTrap.get() && acceptTrapGray && !acceptTrapGray->visible) {
      DispatchEventWith(SELECT);
    } else if (target == cancelTrap.get() && cancelTrap->touchable) {
      DispatchEventWith(CANCEL);
    }
  }
  // Tested only now because a SELECT or CANCEL listener may have removed the ghost in the
  // meantime.
  if (!trap || target != trap.get() || !dragEnabled) return;
  if (event.GetTouch(trap.get(), TouchPhase::Began)) {
    dragTrap = true;
    // Sent on the grab itself, before the tile has changed.
    DispatchEventWith(CHANGE);
  } else if (event.GetTouch(trap.get(), TouchPhase::Ended)) {
    dragTrap = false;
  } else if (const auto* moved = event.GetTouch(trap.get(), TouchPhase::Moved); moved && dragTrap) {
    auto* map = stage ? stage->MapInfo() : nullptr;
    if (!map || !trap->Parent() || map->TileWidth <= 0) return;
    Point flat = moved->GetLocation(trap->Parent());
    isoengine::IsoUtils::isoToCart(flat, map->TileAngle);
    // Both axes are divided by TileWidth, since the tiles are square once the point is converted
    // to flat coordinates: with a width of 64, (200, 70) is tile (3, 1). Each move event updates
    // the tile, so CHANGE may repeat for the same one.
    UpdateTrapPosition({std::floor(flat.x / map->TileWidth), std::floor(flat.y / map->TileWidth)});
  }
}

// Runs on each frame of the ghost, so buttons and range follow it however it was moved.
void TrapSetter::PlaceTrapInterface() {
  auto* map = stage ? stage->MapInfo() : nullptr;
  if (!trap || !map || !trap->ObjectInfo) return;
  auto* ghostParent = trap->Parent();
  const auto& skin = trap->ObjectArmature();
  const double figureScaleY = skin && skin->Display() ? skin->Display()->scaleY : 1;
  // The ghost's place without its AddPos, half a tile lower: a ghost at (110, 205) with AddPos
  // (10, 5) and tile height 32 gives (100, 216).
  const Point cell{trap->x - trap->AddPos.x, trap->y - trap->AddPos.y + map->TileHeight / 2.0};
  Point anchor{cell.x, cell.y + (trap->ObjectOffset.y - trap->ObjectRect.y) * figureScaleY +
                           trap->ObjectInfo->HealthBarOffset.y - BAR_LIFT};
  // Ghost and buttons hang in different containers, so the anchor goes through global coordinates
  // from one to the other.
  if (ghostParent && trapInterface->Parent())
    anchor = trapInterface->Parent()->GlobalToLocal(ghostParent->LocalToGlobal(anchor));
  // The sprite's origin is its top left corner. Half the scaled width to the left and the full
  // scaled height up puts the buttons centred, with their lower edge on the anchor.
  trapInterface->x = anchor.x - buttonsWidth * trapInterface->scaleX / 2;
  trapInterface->y = anchor.y - buttonsHeight * trapInterface->scaleY;
  // Comes after the placing, as it measures where the buttons have landed on the screen.
  KeepButtonsInView();
  for (const auto& mark : {trapRangeInner, trapRangeLine}) {
    mark->x = cell.x;
    mark->y = cell.y;
  }
}

// Shifts the button sprite by the least amount that brings both buttons inside the view and above
// the bottom controls.
void TrapSetter::KeepButtonsInView() {
  auto* view = stage ? stage->IsometricView() : nullptr;
  auto* parent = trapInterface->Parent();
  if (!view || !parent) return;
  // The buttons' own rectangle on the screen (the margin around them may go off it).
  double left = std::numeric_limits<double>::infinity(), top = left;
  double right = -left, bottom = -left;
  for (const auto& button : {cancelTrap, acceptTrap}) {
    if (!button) continue;
    const auto b = button->GetBounds(nullptr);
    left = std::min(left, b.x);
    top = std::min(top, b.y);
    right = std::max(right, b.x + b.width);
    bottom = std::max(bottom, b.y + b.height);
  }
  // Without a button the bounds are still infinite and inverted, and there is nothing to shift.
  if (!(right > left)) return;
  const Point viewTopLeft = view->LocalToGlobal({0, 0});
  const Point viewBottomRight = view->LocalToGlobal({view->ViewWidth(), view->ViewHeight()});
  const double lowest = std::min(viewBottomRight.y, stage->BottomControlsTop());
  Point shift{0, 0};
  // The left edge is tested after the right and so wins when the buttons are too wide. In a view
  // from 0 to 300, buttons from 250 to 330 shift by -30; buttons from 20 to 340 would shift by
  // -40, which the next line corrects to -20, leaving them at 0 to 320. Top and bottom work alike,
  // the top winning.
  if (right > viewBottomRight.x) shift.x = viewBottomRight.x - right;
  if (left + shift.x < viewTopLeft.x) shift.x = viewTopLeft.x - left;
  if (bottom > lowest) shift.y = lowest - bottom;
  if (top + shift.y < viewTopLeft.y) shift.y = viewTopLeft.y - top;
  if (shift.x == 0 && shift.y == 0) return;
  // The shift is in global units, so it is added to the global position and the sum converted
  // back; added directly to x and y it would be wrong under a scaled parent.
  const Point at = parent->LocalToGlobal({trapInterface->x, trapInterface->y});
  const Point moved = parent->GlobalToLocal({at.x + shift.x, at.y + shift.y});
  trapInterface->x = moved.x;
  trapInterface->y = moved.y;
}

// Hands the ghost back with full alpha and the free tint, and takes the arrow off it for the next
// one. Listeners go first, while trap still points to the ghost, and the pointer is released last.
// A manual override isn't cleared and applies to the next ghost too.
void TrapSetter::RemoveTrapSetter() {
  if (!trap) return;
  StopListening();
  Detach(trap);
  trap->alpha = 1;
  if (const auto& skin = trap->ObjectArmature()) utils::ColorizeObject::ColorizeArmature(*skin, FREE_TINT);
  Detach(trapInterface);
  Detach(arrowTrap);
  Detach(trapRangeInner);
  Detach(trapRangeLine);
  trapRangeInner->Clear();
  trapRangeLine->Clear();
  rangeShown = 0;
  dragTrap = false;
  startTap.reset();
  trap.reset();
}

// Allows one tile only, or returns to the collision layer when given nothing. The ghost on the map
// is checked again at once.
void TrapSetter::OverrideManuallyCollision(std::optional<Point> point) {
  overrideTrapPos = point;
  // While a tile is imposed, cancel is out of action; OnTouch reads this flag before sending
  // CANCEL.
  if (cancelTrap) cancelTrap->touchable = !point.has_value();
  CheckTrapCollision();
}

// Pins the ghost to its tile until AddTrapSetter enables dragging again. The buttons go on
// working.
void TrapSetter::StopDrag() {
  dragEnabled = false;
  dragTrap = false;
  if (trap) trap->touchable = false;
}

// Final, and harmless when repeated: afterwards AddTrapSetter refuses every ghost. Listeners are
// taken off before the pointers they are reached through are cleared. The ghost is only let go,
// not disposed.
void TrapSetter::Dispose() {
  if (disposed) return;
  disposed = true;
  StopListening();
  for (const auto& display : {std::static_pointer_cast<platform::display::DisplayObject>(trapRangeInner),
                              std::static_pointer_cast<platform::display::DisplayObject>(trapRangeLine),
                              std::static_pointer_cast<platform::display::DisplayObject>(acceptTrap),
                              std::static_pointer_cast<platform::display::DisplayObject>(acceptTrapGray),
                              std::static_pointer_cast<platform::display::DisplayObject>(cancelTrap),
                              std::static_pointer_cast<platform::display::DisplayObject>(arrowTrap),
                              std::static_pointer_cast<platform::display::DisplayObject>(touchMargin),
                              std::static_pointer_cast<platform::display::DisplayObject>(trapInterface)}) {
    // Images the HUD didn't have are null here. The button sprite is last in the list, so its
    // children have left it before it is disposed.
    if (!display) continue;
    display->RemoveFromParent();
    display->Dispose();
  }
  trap.reset();
  acceptTrap.reset();
  acceptTrapGray.reset();
  cancelTrap.reset();
  arrowTrap.reset();
  touchMargin.reset();
  trapInterface.reset();
  trapRangeInner.reset();
  trapRangeLine.reset();
  RemoveAllEventListeners();
  stage = nullptr;
}

}  // namespace vodurozarorezi::hedgewick::stages::trapsetter
