// What the cloud transition needs of the running match: its display list (the cloud goes just
// above the HUD), its touchability, the season map, the view's zoom and camera, the see-through
// rule of the view's map, and the heroes for the walk home. The stage implements it; the season
// transition hands it to the cloud, which holds it weakly.
//
// Sections: the stage | the view | the heroes
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudUI.h"
#include "vodurozarorezi/hedgewick/stages/spawns/TilePoint.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/StageMapBase.h"

namespace vodurozarorezi::hedgewick::stages::transitions {

class ICloudStage {
 public:
  virtual ~ICloudStage() = default;

  // --- the stage ---
  // The stage's own display, which holds the view and the HUD.
  virtual std::shared_ptr<platform::display::DisplayObjectContainer> StageDisplay() = 0;
  // The HUD the stage's bundle built, whose factory holds the cloud; null before it is loaded.
  virtual std::shared_ptr<hud::HudUI> Hud() = 0;
  virtual void SetTouchable(bool value) = 0;
  // The season being played, or null.
  virtual std::shared_ptr<stagemap::StageMapBase> CurrentStageMap() const = 0;
  // The view's zoom during play.
  virtual double MapZoom() const = 0;
  // The stage tutorial is still pending in the player's settings.
  virtual bool IsTutorialRunning() const = 0;

  // --- the view ---
  // Zooms the view to `zoom` in `ms` (at once for 0), the camera moving along.
  virtual void ZoomView(double zoom, double ms) = 0;
  // Moves the camera onto the house (the "foreground" layer's tile named "House") in `ms`.
  virtual void MoveCameraToHouse(double ms) = 0;
  // Switches the see-through rule of the view's map.
  virtual void SetUseObjectAlpha(bool value) = 0;

  // --- the heroes, in the stage's order ---
  virtual std::size_t HeroCount() const = 0;
  // The hero's index among the start and end tiles of the season (0 or 1).
  virtual std::int32_t HeroPosition(std::size_t hero) const = 0;
  virtual bool HeroOnMap(std::size_t hero) const = 0;
  // Puts the hero at once on the tile (on the map, if he was not).
  virtual void PutHeroOnTile(std::size_t hero, spawns::TilePoint tile) = 0;
  // Sends the hero walking to the tile along a found path; `arrived` is called once he is there.
  virtual void WalkHeroToTile(std::size_t hero, spawns::TilePoint tile, std::function<void()> arrived) = 0;
};

}  // namespace vodurozarorezi::hedgewick::stages::transitions
