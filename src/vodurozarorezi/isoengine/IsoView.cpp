// IsoView: the map, the objects and their orders, taps and swipes, the frame step, the size.
#include "vodurozarorezi/isoengine/IsoView.h"

#include <cmath>
#include <numbers>

#include "platform/core/Clock.h"
#include "platform/core/Dispose.h"
#include "platform/core/Trace.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/TiledImage.h"
#include "platform/gesture/GestureEvent.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/isoengine/IsoEvent.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/touch/QuillonTouch.h"

namespace vodurozarorezi::isoengine {
namespace {

using platform::display::TouchEvent;
using platform::display::TouchPhase;

// The repeated ground: its texture at 1.2 times its size, over a square a third larger than the
// grid on each side, turned by 45 degrees and flattened by the tile angle.
constexpr double GROUND_TEXTURE_SCALE = 1.2;
constexpr double GROUND_WIDTH_FACTOR = 1.3333;
constexpr double GROUND_HEIGHT_FACTOR = 1.33333;

}  // namespace

IsoView::IsoView(double width, double height, std::string render, bool drawViewPort)
    : renderType(std::move(render)), viewWidth(width), viewHeight(height) {
  // The listener is registered with this view as its owner, which is how Dispose finds and removes
  // it.
  AddEventListener(
      TouchEvent::TOUCH, [this](platform::core::Event& event) { OnTouch(event); }, 0, this);
  // The frame is more than a picture: SetMapInfo sets up dragging and zooming by gesture only when
  // viewPortShape exists.
  if (!drawViewPort) return;
  viewPortShape = std::make_shared<platform::display::Shape>();
  viewPortShape->DrawRect(0, 0, width, height, 0, 0);
  viewPortShape->DrawLine(0, 0, width, 0, 1, 0xFF0000);
  viewPortShape->DrawLine(width, 0, width, height, 1, 0xFF0000);
  viewPortShape->DrawLine(width, height, 0, height, 1, 0xFF0000);
  viewPortShape->DrawLine(0, height, 0, 0, 1, 0xFF0000);
  AddChild(viewPortShape);
}

IsoView::~IsoView() {
  // Removes this view's juggler entries even when it is destroyed without Dispose; the juggler
  // itself may already be gone, hence the null test.
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveByOwner(this);
}

// --- map ---

void IsoView::SetMapInfo(std::shared_ptr<IsoMapInfo> mapInfo, const std::string& builderMode) {
  if (disposed || !mapInfo) return;
  // The old map goes first, so that its glide and zoom are stopped before currentMap points to the
  // new one.
  if (currentMap) DisposeMap();
  currentMap = std::make_shared<IsoMap>(mapInfo, builderMode);
  AddChild(currentMap);
  // The over sprite is made anew for each map and added after it, so that labels lie above the
  // tiles and none carry over from the previous map.
  if (overMap) overMap->RemoveFromParent(true);
  overMap = std::make_shared<platform::display::Sprite>();
  AddChild(overMap);
  mapInfo->Ready();
  // Scales the map so that CELLS_ACROSS tile widths fill the view's width; a map without a tile
  // width keeps scale 1 instead of dividing by zero.
  mapScale = mapInfo->TileWidth > 0 ? viewWidth / (CELLS_ACROSS * mapInfo->TileWidth) : 1;
  currentMap->scaleX = currentMap->scaleY = mapScale;
  if (viewPortShape) AddChild(viewPortShape);
  PlaceBackground(*mapInfo);
  RefreshLayerDisplay();
  // The gesture is made once and kept across maps, since its handler looks up currentMap at each
  // event. It needs a shared owner of this view; without one it is not made.
  if (viewPortShape && !freeTransform) {
    if (const auto self = weak_from_this().lock()) {
      freeTransform = std::make_shared<platform::gesture::TransformGesture>(self);
      const auto transform = [this](platform::core::Event& event) {
        const auto* gesture = dynamic_cast<const platform::gesture::GestureEvent*>(&event);
        if (!gesture || !currentMap) return;
        const auto* stage = GetStage();
        const double contentScale = stage ? stage->ContentScaleFactor() : 1;
        // Gesture offsets are divided by the stage's content scale: an offset of 30 at a content
        // scale of 2 moves the map by 15.
        currentMap->x += gesture->offsetX / contentScale;
        currentMap->y += gesture->offsetY / contentScale;
        // The change is added, not multiplied: a gesture scale of 1.1 takes a map scale of 0.5 to
        // 0.6.
        currentMap->scaleX -= 1 - gesture->scale;
        currentMap->scaleY -= 1 - gesture->scale;
      };
      freeTransform->AddEventListener(platform::gesture::GestureEvent::BEGAN, transform, 0, this);
      freeTransform->AddEventListener(platform::gesture::GestureEvent::CHANGED, transform, 0, this);
    }
  }
}

void IsoView::PlaceBackground(IsoMapInfo& mapInfo) {
  if (!mapInfo.MapBackground) return;
  if (mapInfo.MapBackgroundStyle == IsoMapInfo::MAP_BACKGROUNDSTYLE_STILL) {
    // Index 0 puts the still picture behind the map, as a child of the view, so it does not move
    // with the map.
    AddChildAt(mapInfo.MapBackground, 0);
    mapInfo.MapBackground->SetWidth(viewWidth);
    mapInfo.MapBackground->SetHeight(viewHeight);
    return;
  }
  if (mapInfo.MapBackgroundStyle != IsoMapInfo::MAP_BACKGROUNDSTYLE_REPEAT) return;
  // Only an image has a texture to repeat; any other display is left as it is.
  const auto picture = std::dynamic_pointer_cast<platform::display::Image>(mapInfo.MapBackground);
  if (!picture) return;
  auto ground = std::make_shared<platform::display::TiledImage>(
      picture->GetTexture(), mapInfo.TileWidth * mapInfo.Column * GROUND_WIDTH_FACTOR,
      mapInfo.TileWidth * mapInfo.Row * GROUND_HEIGHT_FACTOR, GROUND_TEXTURE_SCALE);
  // The turn is on the ground and the flattening on its parent, so the square is turned first and
  // then squashed into a diamond. With the angle 2, a side of 1000 gives about 1414 by 707.
  ground->rotation = std::numbers::pi / 4;
  picture->Dispose();
  mapInfo.MapBackground = ground;
  const auto& back = currentMap->BackgroundSprite();
  back->AddChild(ground);
  back->scaleY = 1 / mapInfo.TileAngle;
  back->blendMode = platform::display::BlendMode::None;
}

void IsoView::RefreshLayerDisplay() {
  if (!currentMap) return;
  for (const auto& layer : currentMap->AllLayerSprite()) layer->UpdateData();
}

void IsoView::RefreshTileDisplay(std::int32_t z, std::int32_t x, std::int32_t y) {
  if (!currentMap) return;
  for (const auto& layer : currentMap->AllLayerSprite()) layer->UpdateDataForTile(z, x, y);
}

void IsoView::DisposeMap() {
  if (!currentMap) return;
  // Glide, zoom and camera state are ended while the map still exists, before it is released.
  StopGlide();
  StopZoom();
  isCameraUpdating = false;
  platform::core::DetachAndDispose(currentMap);
  platform::core::TraceDebug("isoengine: disposing map");
}

// --- objects ---

void IsoView::AddObject(const std::shared_ptr<IsoObject>& movableObject, const std::string& layerName) {
  if (!currentMap || !movableObject) return;
  auto& objects = currentMap->MapInfo()->AllObjects();
  // Tested before the push: the object that enters an empty list becomes the camera's target.
  if (objects.empty()) {
    cameraTarget = movableObject;
    platform::core::TraceDebug("isoengine: first object added!!");
  }
  // The object is listed even when the layer is missing, so GetObjectById still finds it although
  // it is not shown.
  objects.push_back(movableObject);
  if (const auto layer = currentMap->GetLayerByName(layerName)) {
    layer->AddChild(movableObject);
  } else {
    platform::core::Trace("isoengine: no layer \"" + layerName + "\" to add " + movableObject->Id + " to");
  }
}

std::shared_ptr<IsoObject> IsoView::GetObjectById(const std::string& id) const {
  if (!currentMap) return nullptr;
  // A linear search in the order of adding; with duplicate ids the earliest object wins.
  for (const auto& object : currentMap->MapInfo()->AllObjects())
    if (object && object->Id == id) return object;
  return nullptr;
}

// --- taps and swipes ---

void IsoView::OnTouch(platform::core::Event& event) {
  const auto* touches = dynamic_cast<const TouchEvent*>(&event);
  if (!touches || disposed) return;
  if (const auto* began = touches->GetTouch(this, TouchPhase::Began)) {
    // The start is kept in the view's coordinates, so the map moving under the finger does not
    // count as a swipe.
    startTouchPoint = began->GetLocation(this);
    startTouchTime = platform::core::Clock::Current().NowMs();
  }
  const auto* ended = touches->GetTouch(this, TouchPhase::Ended);
  if (!ended || !startTouchPoint || !currentMap) return;
  // A touch held longer than TAP_TIME gives neither a tap nor a swipe.
  if (platform::core::Clock::Current().NowMs() - startTouchTime > TAP_TIME) return;
  const Point onMap = ended->GetLocation(currentMap.get());
  Point tile = onMap;
  // From map space to the flat plane, then to a cell: with the angle 2 and tiles of 50, (60, 70)
  // becomes (100, 40) and then tile (2, 0).
  IsoUtils::isoToCart(tile, currentMap->TileAngle());
  IsoUtils::getTileIndices(tile, currentMap->TileWidth());
  // Only the negative side is tested here; a tile beyond the last row or column is still reported
  // to the listeners.
  if (tile.x < 0 || tile.y < 0) return;
  auto params = std::make_shared<IsoEventParams>();
  params->TileClicked = tile;
  params->PositionClicked = onMap;
  const Point end = ended->GetLocation(this);
  const Point moved = end - *startTouchPoint;
  std::string type = IsoEvent::TILE_CLICKED;
  // Past the minimum offset the tap becomes a swipe, with its direction in radians (0 to the
  // right). The tile reported is the one where the finger was lifted.
  if (moved.Length() > touch::QuillonTouch::getInstance()->MinOffset) {
    params->Angle = std::atan2(moved.y, moved.x);
    type = IsoEvent::TILE_SWIPED;
  }
  IsoEvent tap(type, std::move(params));
  DispatchEvent(tap);
}

// --- frame step ---

void IsoView::Update(bool) {
  ++modulo;
  if (!currentMap) return;
  // In this mode each call refreshes and orders one of the two layers, in turn, which spreads the
  // work over two frames. In other modes the tiles change only through explicit calls such as
  // Resize.
  if (renderType == RENDER_VIEW) {
    const std::string& layer = modulo % 2 == 0 ? IsoLayerName::LAYER_BACKGROUND : IsoLayerName::LAYER_FOREGROUND;
    UpdateView(layer);
    currentMap->OrderChild(layer);
  }
  UpdateCamera(0);
}

void IsoView::UpdateView(const std::string& layerName, bool forceRefresh) {
  if (!currentMap) return;
  const IsoMap& map = *currentMap;
  if (renderType == RENDER_VIEW) {
    // Undoes the map's shift and scale to get the visible box in map coordinates: with map.x =
    // -200, a scale of 0.5 and a view 1000 wide, the left edge is 400 and the width 2000.
    viewPort = {-map.x / map.scaleX, -map.y / map.scaleY, viewWidth / map.scaleX, viewHeight / map.scaleY};
  } else {
    const double th = map.TileHeight(), rows = map.Row();
    // A box for the map as a whole: 10 rows and 10 columns of 50 by 50 tiles with the angle 2 give
    // x = -500, y = 0, width 1000 and height 500.
    viewPort = {-th * rows, 0, 2 * th * rows, (map.TileWidth() * map.Column() + th * rows) / map.TileAngle()};
  }
  currentMap->UpdateMap(viewPort, viewPort, layerName, forceRefresh);
}

// --- size ---

void IsoView::Resize(double width, double height) {
  // The size is stored even without a map, as the next SetMapInfo works out its scale from it. The
  // current map's scale is not changed here.
  viewWidth = width;
  viewHeight = height;
  if (!currentMap) return;
  // The repeated ground covers the map whatever the view's size; only a still picture follows it.
  const auto& mapInfo = *currentMap->MapInfo();
  if (mapInfo.MapBackground && mapInfo.MapBackgroundStyle == IsoMapInfo::MAP_BACKGROUNDSTYLE_STILL) {
    mapInfo.MapBackground->SetWidth(width);
    mapInfo.MapBackground->SetHeight(height);
  }
  // Both layers are refreshed at once instead of waiting for their turns in Update.
  UpdateView(IsoLayerName::LAYER_BACKGROUND);
  UpdateView(IsoLayerName::LAYER_FOREGROUND);
}

void IsoView::ResizeToFit() {
  if (!currentMap) return;
  Point size{currentMap->Column() * currentMap->TileWidth(), currentMap->Row() * currentMap->TileHeight()};
  IsoUtils::isoToCart(size, currentMap->TileAngle());
  Resize(size.x, size.y);
}

void IsoView::SetMapToZeroCoords() {
  // The grid's leftmost corner lies at minus rows times tile height, so at scale 1 this shift
  // brings it to x = 0: 10 rows of 50 give 500.
  if (currentMap) currentMap->x = currentMap->Row() * currentMap->TileHeight();
}

// --- dispose ---

void IsoView::Dispose() {
  if (disposed) return;
  // Set before anything is released, so that a nested Dispose, a late touch or a SetMapInfo
  // returns at once.
  disposed = true;
  RemoveEventListenersOf(this);
  DisposeMap();
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveByOwner(this);
  platform::core::DetachAndDispose(overMap);
  platform::core::DisposeAndReset(freeTransform);
  // Drops the view's share in the followed object, which would otherwise live as long as the view.
  cameraTarget.reset();
  life.End();
  RemoveFromParent();
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::isoengine
