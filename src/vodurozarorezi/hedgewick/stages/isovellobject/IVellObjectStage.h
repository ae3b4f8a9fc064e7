// What a game object needs of the match that owns it: the view and the map it lives on (whose
// live-object list is the object list), the local hero, who decides (host and online flags), the
// object factory, the house, the art factories, the reports of kills, arrivals and health, and
// the sender of game data to the other device. The stage implements it.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/display/Point.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "vodurozarorezi/isoengine/IsoMapInfo.h"
#include "vodurozarorezi/isoengine/IsoView.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {

class IsoVellObject;

class IVellObjectStage {
 public:
  using ObjectPtr = std::shared_ptr<IsoVellObject>;

  virtual ~IVellObjectStage() = default;

  // --- map and view (null while the stage has none) ---
  virtual isoengine::IsoView* IsometricView() const = 0;
  virtual isoengine::IsoMapInfo* MapInfo() const = 0;
  // A change of map runs (the season's next map is loading): objects built now only carry their
  // sound lists.
  virtual bool MapChanging() const { return false; }
  // The live object of that id on the map, or null.
  virtual ObjectPtr GetObjectById(const std::string& id) const = 0;
  // The centre of the house in map coordinates, and its cell.
  virtual platform::display::Point HousePosition() const = 0;
  virtual platform::display::Point HouseTile() const = 0;
  // The season's factory (health bars) and the trap factory (effects); null before loading.
  virtual std::shared_ptr<platform::skeleton::SkeletonFactory> MapFactory() const = 0;
  virtual std::shared_ptr<platform::skeleton::SkeletonFactory> TrapFactory() const = 0;

  // --- who decides ---
  // This device's hero, or null.
  virtual ObjectPtr MainPlayer() const = 0;
  // This device decides for every object but the other device's hero (true when alone).
  virtual bool IsHost() const = 0;
  virtual bool IsOnlineGame() const = 0;

  // --- objects ---
  // A new object of the type id at the level (a projectile, for throwers), not yet on the map.
  virtual ObjectPtr CreateObject(const std::string& id, std::int32_t assetTypeId, std::int32_t level) = 0;
  virtual void AddObject(const ObjectPtr& object) = 0;
  // Disposes the object and takes it off the live list.
  virtual void RemoveObject(const ObjectPtr& object) = 0;

  // --- reports ---
  // A minion ran out of route: house damage, the arrival message, FinishDestination.
  virtual void ObjectAtDestination(const ObjectPtr& object, bool onlyHost) = 0;
  // Every death, on every device: kill rewards, drops, hero deaths.
  virtual void ObjectDeath(const ObjectPtr& object) = 0;
  // A hero's health changed.
  virtual void UpdatePlayerHealth(const ObjectPtr& hero) = 0;

  // --- sender of game data (with onlyHost only the host sends) ---
  // The object's state (message 100).
  virtual void DispatchObjectChange(const ObjectPtr& object, bool onlyHost) = 0;
  // A performed attack with its targets' knock-back end points (message 101).
  virtual void DispatchAttack(const ObjectPtr& object, bool onlyHost) = 0;
  // A death with its killer (message 113).
  virtual void DispatchDeath(const ObjectPtr& object, bool onlyHost) = 0;

  // --- heroes, drops and the trap placer ---
  // The id of this device's user: the id of its hero.
  virtual std::string CurrentUserId() const = 0;
  // The HUD's factory (revive dial, placer buttons) and a hero's skin factory; null before
  // loading.
  virtual std::shared_ptr<platform::skeleton::SkeletonFactory> HudFactory() const = 0;
  virtual std::shared_ptr<platform::skeleton::SkeletonFactory> PlayerFactory(const std::string& heroId) const = 0;
  // The top, in screen (global) coordinates, of the controls along the bottom of the screen that
  // the placer's buttons must stay above; unbounded while there are none.
  virtual double BottomControlsTop() const { return std::numeric_limits<double>::infinity(); }
  // Adds to this device's player's coins or diamonds of the match and refreshes the HUD.
  virtual void AddPlayerGoldGain(std::int32_t amount) = 0;
  virtual void AddPlayerGemGain(std::int32_t amount) = 0;
  // The local hero's health on the HUD, animated or set.
  virtual void UpdateMainPlayerHealth(bool animate) = 0;
  // A revive message (114, 115 or 116): the object's record with update type 114 and its
  // FollowId set to followId (empty: none).
  virtual void DispatchRevive(const ObjectPtr& object, std::int32_t messageType, const std::string& followId) = 0;
  // A pick-up (message 105): the drop's record with update type 105, whose hit list names the
  // drop's current target.
  virtual void DispatchTakeObject(const ObjectPtr& drop) = 0;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
