// The container through which the stage shows and drives a season map: the map display and a
// sprite above it, a camera that follows one display object within the map's limits, the zoom,
// the culling and depth sort of the two drawn layers on alternate frames, and quick taps and
// swipes on the map turned into map events with their cell and point ("tile_clicked",
// "tile_swiped"; IsoEvent). Where an object goes is its own walk's (IsoObject::MoveToXY).
//
// Sections: construction | map | objects | camera and zoom | frame step | size | dispose
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/gesture/TransformGesture.h"
#include "platform/tween/Tween.h"
#include "vodurozarorezi/isoengine/IsoBuildMode.h"
#include "vodurozarorezi/isoengine/IsoMap.h"
#include "vodurozarorezi/isoengine/IsoMapInfo.h"
#include "vodurozarorezi/isoengine/IsoObject.h"

namespace vodurozarorezi::isoengine {

class IsoView : public platform::display::Sprite {
 public:
  using Point = platform::display::Point;

  static inline const std::string RENDER_VIEW = "render_view";
  static inline const std::string RENDER_ALL = "render_all";
  // A touch that ends within this many ms of its start is a tap or a swipe.
  static constexpr double TAP_TIME = 200;
  // Zoom factor 1 shows this many cell widths across the view.
  static constexpr double CELLS_ACROSS = 20;
  // Map pixels (at scale 1) the camera may show beyond the map's corners.
  static constexpr double CAMERA_MARGIN = 200;

  // --- construction ---
  IsoView(double viewWidth, double viewHeight, std::string renderType = RENDER_VIEW, bool drawViewPort = false);
  ~IsoView() override;

  const std::shared_ptr<IsoMap>& Map() const { return currentMap; }
  const std::shared_ptr<platform::display::Sprite>& OverMap() const { return overMap; }
  double ViewWidth() const { return viewWidth; }
  double ViewHeight() const { return viewHeight; }
  // The visible area in map coordinates after the last culling step.
  const platform::display::Rectangle& ViewPort() const { return viewPort; }
  std::shared_ptr<platform::display::DisplayObject> CameraTarget() const { return cameraTarget.lock(); }
  // The map display position the camera wants.
  const Point& CameraPosition() const { return cameraPosition; }
  bool IsCameraUpdating() const { return isCameraUpdating; }
  double MapScale() const { return mapScale; }
  void SetRenderType(const std::string& render) { renderType = render; }

  // --- map ---
  // Shows a map (disposing the one shown) at the base zoom, with its ground, every tile display
  // made; no tile is attached before the first culling.
  void SetMapInfo(std::shared_ptr<IsoMapInfo> mapInfo, const std::string& builderMode = IsoBuildMode::MODE_VIEWER);
  void RefreshLayerDisplay();
  void RefreshTileDisplay(std::int32_t z, std::int32_t x, std::int32_t y);
  // Detaches and disposes the shown map with its model and every object on it.
  void DisposeMap();

  // --- objects ---
  // Appends the object to the map's live objects and attaches it to the layer display of that
  // name; the first object added becomes the camera target.
  void AddObject(const std::shared_ptr<IsoObject>& movableObject, const std::string& layerName = "foreground");
  std::shared_ptr<IsoObject> GetObjectById(const std::string& id) const;

  // --- camera and zoom ---
  // Follows another display object, gliding there over time ms.
  void SetCameraTarget(const std::shared_ptr<platform::display::DisplayObject>& object, double time = 2000);
  // Places the map where the camera wants it: at once, or gliding over time ms; during a glide
  // (unless forced) the glide picks the new position up by itself.
  void UpdateCamera(double time = 0, bool force = false);
  // Ends the glide state whatever the argument.
  void SetCameraUpdating(bool) { isCameraUpdating = false; }
  // Sets the map scale to factor x the base zoom, tweened over time ms; returns the scale.
  double Zoom(double factor, double time = 500, bool updateCamera = false);

  // --- frame step ---
  // Culls and orders "background" on even calls and "foreground" on odd ones (render_view),
  // then places the camera.
  void Update(bool updateCamera = true);
  // Culls one layer against the viewport of the map's current position and scale.
  void UpdateView(const std::string& layerName = "background", bool forceRefresh = false);

  // --- size ---
  // A new view size; a still ground picture follows it; both layers are culled again.
  void Resize(double width, double height);
  void ResizeToFit();
  void SetMapToZeroCoords();

  // --- dispose ---
  void Dispose() override;

 private:
  void OnTouch(platform::core::Event& event);
  // The wanted map position for the target now; the last one when there is nothing to follow.
  const Point& ComputeCameraPosition();
  void PlaceBackground(IsoMapInfo& mapInfo);
  void StopGlide();
  void StopZoom();

  std::string renderType;
  std::shared_ptr<IsoMap> currentMap;
  std::shared_ptr<platform::display::Sprite> overMap;
  double viewWidth;
  double viewHeight;
  double mapScale = 1;
  platform::display::Rectangle viewPort;
  std::shared_ptr<platform::display::Shape> viewPortShape;
  std::shared_ptr<platform::gesture::TransformGesture> freeTransform;
  std::weak_ptr<platform::display::DisplayObject> cameraTarget;
  std::int32_t modulo = 0;
  std::optional<Point> startTouchPoint;
  double startTouchTime = 0;
  bool isCameraUpdating = false;
  Point cameraPosition{0, 0};
  std::shared_ptr<platform::tween::Tween> glide;
  std::shared_ptr<platform::tween::Tween> zoomTween;
  platform::core::Lifetime life;
  bool disposed = false;
};

}  // namespace vodurozarorezi::isoengine
