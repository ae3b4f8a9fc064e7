// IsoView's camera: following a target within the map's limits, gliding to it, and the zoom.
#include <algorithm>
#include <cmath>

#include "platform/tween/DisplayTween.h"
#include "vodurozarorezi/isoengine/IsoView.h"

namespace vodurozarorezi::isoengine {

// Places the map display so that the camera target sits mid-view, and scales it. Positions come
// from ComputeCameraPosition, which limits them by the map's size at its present scale;
// UpdateCamera writes the result at once or starts a glide towards it. A glide and a zoom that
// moves the camera share isCameraUpdating, which holds back unforced placements meanwhile.
void IsoView::SetCameraTarget(const std::shared_ptr<platform::display::DisplayObject>& object, double time) {
  cameraTarget = object;
  UpdateCamera(time);
}

// With no map, no live target or no objects the last position stands.
const IsoView::Point& IsoView::ComputeCameraPosition() {
  const auto target = cameraTarget.lock();
  if (!currentMap || !target || currentMap->MapInfo()->AllObjects().empty()) return cameraPosition;
  const IsoMap& map = *currentMap;
  const IsoMapInfo& info = *map.MapInfo();
  const double s = map.scaleX;
  const double targetX = target->x * s, targetY = target->y * s;
  const double width = info.Column * map.TileWidth() * map.TileAngle() * s;
  const double height = info.Row * map.TileHeight() * s;
  const double margin = std::trunc(CAMERA_MARGIN * s);
  const double borderX = info.Border * map.TileWidth() * map.TileAngle() * s;
  const double borderY = info.Border * map.TileHeight() * s;
  // The target's x and y count as unscaled map coordinates: in a view 1000 wide at scale 2, a
  // target at x 300 gives 500 - 600 = -100.
  double cx = viewWidth / 2 - targetX, cy = viewHeight / 2 - targetY;
  // The map spans width / 2 to either side of its x. With width 2000, margin 200, no border and a
  // view of 1000, cx stays between -200 and 1200.
  cx = std::min(cx, width / 2 + margin - borderX);
  cy = std::min(cy, margin - borderY);
  // The lower limits last: when the map is smaller than the view they win.
  cx = std::max(cx, viewWidth - width / 2 - margin + borderX);
  cy = std::max(cy, viewHeight - height - margin + borderY);
  cameraPosition = {cx, cy};
  return cameraPosition;
}

void IsoView::StopGlide() {
  if (!glide) return;
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->Remove(glide.get());
  glide.reset();
}

void IsoView::StopZoom() {
  if (!zoomTween) return;
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->Remove(zoomTween.get());
  zoomTween.reset();
}

void IsoView::UpdateCamera(double time, bool force) {
  ComputeCameraPosition();
  if (isCameraUpdating && !force) return;
  if (!currentMap) return;
  auto* juggler = platform::tween::Juggler::getInstance();
  if (time == 0 || !juggler) {
    currentMap->x = cameraPosition.x;
    currentMap->y = cameraPosition.y;
    return;
  }
  StopGlide();
  isCameraUpdating = true;
  // The tween's callbacks hold a bare this, so each tests the watch before touching the view.
  const auto alive = life.GetWatch();
  glide = platform::tween::TweenDisplay(*juggler, currentMap, time / 1000);
  // The end is read again at every step, so the glide ends exactly where the camera wants the
  // map at that moment, however the target moved meanwhile.
  glide->AnimateTo("x", [this, alive] { return !alive ? 0.0 : ComputeCameraPosition().x; });
  glide->AnimateTo("y", [this, alive] { return !alive ? 0.0 : ComputeCameraPosition().y; });
  glide->SetOwner(this);
  glide->OnComplete([this, alive] {
    if (!alive) return;
    isCameraUpdating = false;
    if (!currentMap) return;
    const Point& wanted = ComputeCameraPosition();
    currentMap->x = wanted.x;
    currentMap->y = wanted.y;
  });
}

double IsoView::Zoom(double factor, double time, bool updateCamera) {
  if (!currentMap || currentMap->TileWidth() <= 0) return mapScale;
  // A view 1000 wide with tiles 100 wide gives 0.5 at factor 1 and 1 at factor 2.
  const double scale = viewWidth / (CELLS_ACROSS * currentMap->TileWidth()) * factor;
  if (scale == mapScale) return scale;
  // This holds the scale aimed at; the map's own scaleX, which the camera reads, gets there with
  // the tween.
  mapScale = scale;
  auto* juggler = platform::tween::Juggler::getInstance();
  if (time == 0 || !juggler) {
    currentMap->scaleX = currentMap->scaleY = scale;
    return scale;
  }
  StopZoom();
  const auto alive = life.GetWatch();
  zoomTween = platform::tween::TweenDisplay(*juggler, currentMap, time / 1000);
  zoomTween->Animate("scaleX", scale).Animate("scaleY", scale);
  zoomTween->SetOwner(this);
  if (updateCamera) {
    isCameraUpdating = true;
    zoomTween->OnUpdate([this, alive] {
      // Forced, because the flag set just above would otherwise make UpdateCamera return before
      // moving the map.
      if (alive) UpdateCamera(0, true);
    });
  }
  zoomTween->OnComplete([this, alive] {
    if (!alive) return;
    isCameraUpdating = false;
  });
  return scale;
}

}  // namespace vodurozarorezi::isoengine
