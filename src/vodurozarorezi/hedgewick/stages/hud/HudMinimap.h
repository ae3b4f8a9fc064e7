// The minimap at the bottom left of the HUD: the season's own map picture ("Minimap/Minimap" of
// the season's factory) with an icon for every hero and minion, a warning pin on every spawn spot
// whose next burst starts within 15 s (filling up as it nears), and short-lived help beacons.
// Map positions are projected as x = 5 + X / ratio + half the picture's width, y = 5 + Y / ratio,
// with the ratio of the map's width to the panel's. Each update visits at most 10 objects of the
// map's list, so every icon moves once in a round of slices; the icons are re-sorted by depth on
// the first update, every sixth one after it, and whenever icons were added.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/display/Image.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "vodurozarorezi/armature/ArmaturePanel.h"
#include "vodurozarorezi/hedgewick/stages/hud/IHudStage.h"
#include "vodurozarorezi/hedgewick/stages/hud/MinimapBeacon.h"
#include "vodurozarorezi/hedgewick/stages/hud/MinimapObject.h"
#include "vodurozarorezi/hedgewick/stages/hud/MinimapPin.h"
#include "vodurozarorezi/hedgewick/stages/spawns/TilePoint.h"

namespace vodurozarorezi::hedgewick::stages::hud {

class HudMinimap : public armature::ArmaturePanel {
 public:
  static inline const std::string ARMATURE = "Minimap/Minimap";
  static constexpr double SHOW_MINIMAP_PIN_AT = 15000;
  static constexpr std::size_t MAX_OBJECT_IN_UPDATE = 10;
  static constexpr double MAP_START_AT = 5;
  // The ratio before the stage sets its first map description.
  static constexpr std::int32_t DEFAULT_RATIO = 10;
  static constexpr double BEACON_SCALE = 1.5;

  // Throws std::invalid_argument when the factory cannot build the minimap.
  HudMinimap(std::shared_ptr<platform::skeleton::SkeletonFactory> mapFactory, std::weak_ptr<IHudStage> stage);
  ~HudMinimap() override;

  // The map's width over the panel's unscaled width, truncated (at least 1); kept as it was while
  // the stage has no map description.
  void UpdateScaleRatio();
  // One slice of icons, the pins, and the icon sort (see above). With force, pins whose spot is
  // no longer active go away too.
  void Update(bool force = false);
  void RemoveObjectById(const std::string& id);
  std::shared_ptr<platform::display::Image> GetObjectInMinimapById(const std::string& id) const;
  std::shared_ptr<MinimapPin> GetPinByIndex(std::int32_t index) const;
  // A beacon at the tile for as long as its animation lasts.
  void AddBeacon(spawns::TilePoint tile);

  // Map display space and tiles to the panel's own space.
  platform::display::Point Project(double x, double y) const;
  platform::display::Point ProjectTile(spawns::TilePoint tile) const;

  std::int32_t MapScaleRatio() const { return mapScaleratio; }
  // The width (x) and height (y) of the map picture's bone.
  const platform::display::Point& MiniMapSize() const { return miniMapSize; }
  const std::shared_ptr<platform::display::Sprite>& MapObjectSprite() const { return mapObjectSprite; }
  const std::vector<std::shared_ptr<platform::display::Image>>& AllObjectsInMinimap() const {
    return allObjectsInMinimap;
  }
  const std::vector<std::shared_ptr<MinimapPin>>& AllMinimapPin() const { return allMinimapPin; }
  const std::vector<std::shared_ptr<MinimapBeacon>>& Beacons() const { return beacons; }
  std::size_t CurrentObjectInUpdate() const { return currentObjectInUpdate; }
  // The panel's display (null once disposed).
  std::shared_ptr<platform::display::Sprite> Display() const;

  void Dispose() override;

 private:
  void UpdateIcons(bool& added);
  void UpdatePins(bool force);
  void SortIcons(bool added);
  std::string IconName(const MinimapObject& object) const;
  void RemovePin(const std::shared_ptr<MinimapPin>& pin);

  std::shared_ptr<platform::skeleton::SkeletonFactory> mapFactory;
  std::weak_ptr<IHudStage> hudStage;
  std::int32_t mapScaleratio = DEFAULT_RATIO;
  double unscaledWidth = 0;
  platform::display::Point miniMapSize;
  std::shared_ptr<platform::display::Sprite> mapObjectSprite;
  std::vector<std::shared_ptr<platform::display::Image>> allObjectsInMinimap;
  std::vector<std::shared_ptr<MinimapPin>> allMinimapPin;
  std::vector<std::shared_ptr<MinimapBeacon>> beacons;
  std::size_t currentObjectInUpdate = 0;
  std::int32_t numOfUpdateSorting = 0;
  std::vector<std::string> missingIcons;  // traced once each
  platform::core::Lifetime life;          // the beacons' removals die with the minimap
};

}  // namespace vodurozarorezi::hedgewick::stages::hud
