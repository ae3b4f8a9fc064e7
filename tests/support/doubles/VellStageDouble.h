// A scripted stand-in for the match that owns the game objects (built later): it holds the view,
// the map, the factories, the local hero, the host and online flags and the house, updates every
// live object in list order as the stage's frame does, and records what the objects report and
// send. Removal disposes the object and takes it off the list; an arrival at the house is
// finished as the stage finishes it (on the host). Objects it is asked to make come from
// `factory`.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataType.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IVellObjectStage.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"

namespace doubles {

class VellStageDouble : public vodurozarorezi::hedgewick::stages::isovellobject::IVellObjectStage {
 public:
  using IsoVellObject = vodurozarorezi::hedgewick::stages::isovellobject::IsoVellObject;
  using Type = vodurozarorezi::hedgewick::socketgamedata::SocketGameDataType;
  using Point = platform::display::Point;

  // One report or message: its kind (a message type, or the names below), the object's id and,
  // for messages, whether it was meant for the host only; a hero's health report also keeps the
  // health the stage read.
  struct Call {
    std::string kind;
    std::string id;
    bool onlyHost = false;
    std::int32_t type = 0;
    double health = 0;
  };
  static inline const std::string REMOVED = "removed";
  static inline const std::string ARRIVED = "arrived";
  static inline const std::string DEATH = "death";
  static inline const std::string HEALTH = "health";
  static inline const std::string CREATED = "created";
  static inline const std::string SENT = "sent";
  static inline const std::string MAIN_HEALTH = "main_health";

  // --- script ---
  std::shared_ptr<vodurozarorezi::isoengine::IsoView> view;
  std::shared_ptr<vodurozarorezi::isoengine::IsoMapInfo> map;
  std::shared_ptr<platform::skeleton::SkeletonFactory> mapFactory;
  std::shared_ptr<platform::skeleton::SkeletonFactory> trapFactory;
  std::shared_ptr<IsoVellObject> mainPlayer;
  bool host = true;
  bool online = false;
  bool mapChanging = false;
  Point housePosition{0, 0};
  Point houseTile{0, 0};
  std::function<ObjectPtr(const std::string& id, std::int32_t type, std::int32_t level)> factory;
  std::string currentUserId = "me";
  std::shared_ptr<platform::skeleton::SkeletonFactory> hudFactory;
  double bottomControlsTop = std::numeric_limits<double>::infinity();
  // Skin factories by hero id (a hero without one gets `playerFactory`).
  std::unordered_map<std::string, std::shared_ptr<platform::skeleton::SkeletonFactory>> playerFactories;
  std::shared_ptr<platform::skeleton::SkeletonFactory> playerFactory;

  // --- record ---
  std::vector<Call> calls;
  // The local player's gains of the match, and the follow id of each revive message.
  std::int32_t playerGoldGain = 0;
  std::int32_t playerGemGain = 0;
  std::vector<std::string> reviveFollowIds;

  // The stage's pass over the live objects: each one updated once, in list order; an object
  // that removed itself does not make the pass skip the next one.
  void UpdateObjects(double ms) {
    if (!map) return;
    auto& objects = map->AllObjects();
    for (std::size_t i = 0; i < objects.size();) {
      const auto object = std::dynamic_pointer_cast<IsoVellObject>(objects[i]);
      if (object) object->Update(this, ms);
      if (i < objects.size() && objects[i] == object) ++i;
    }
  }

  // The calls of one kind (and message type, for SENT), in order.
  std::vector<Call> Of(const std::string& kind, std::int32_t type = -1) const {
    std::vector<Call> found;
    for (const auto& c : calls)
      if (c.kind == kind && (type == -1 || c.type == type)) found.push_back(c);
    return found;
  }
  std::size_t Count(const std::string& kind, std::int32_t type = -1) const { return Of(kind, type).size(); }

  // --- IVellObjectStage ---
  vodurozarorezi::isoengine::IsoView* IsometricView() const override { return view.get(); }
  vodurozarorezi::isoengine::IsoMapInfo* MapInfo() const override { return map.get(); }
  bool MapChanging() const override { return mapChanging; }
  ObjectPtr GetObjectById(const std::string& id) const override {
    if (!map) return nullptr;
    for (const auto& object : map->AllObjects())
      if (object && object->Id == id) return std::dynamic_pointer_cast<IsoVellObject>(object);
    return nullptr;
  }
  Point HousePosition() const override { return housePosition; }
  Point HouseTile() const override { return houseTile; }
  std::shared_ptr<platform::skeleton::SkeletonFactory> MapFactory() const override { return mapFactory; }
  std::shared_ptr<platform::skeleton::SkeletonFactory> TrapFactory() const override { return trapFactory; }
  ObjectPtr MainPlayer() const override { return mainPlayer; }
  bool IsHost() const override { return host; }
  bool IsOnlineGame() const override { return online; }

  ObjectPtr CreateObject(const std::string& id, std::int32_t type, std::int32_t level) override {
    calls.push_back({CREATED, id, false, type});
    return factory ? factory(id, type, level) : nullptr;
  }
  void AddObject(const ObjectPtr& object) override {
    if (view && object) view->AddObject(object, object->AddToLayer);
  }
  void RemoveObject(const ObjectPtr& object) override {
    if (!object) return;
    calls.push_back({REMOVED, object->Id});
    object->Dispose();
    if (!map) return;
    auto& objects = map->AllObjects();
    objects.erase(std::remove(objects.begin(), objects.end(), object), objects.end());
  }
  void ObjectAtDestination(const ObjectPtr& object, bool onlyHost) override {
    calls.push_back({ARRIVED, object->Id, onlyHost});
    if (onlyHost && !host) return;
    calls.push_back({SENT, object->Id, onlyHost, Type::ARRIVED_OBJECT});
    object->FinishDestination();
  }
  void ObjectDeath(const ObjectPtr& object) override { calls.push_back({DEATH, object->Id}); }
  void UpdatePlayerHealth(const ObjectPtr& hero) override {
    calls.push_back({HEALTH, hero->Id, false, 0, hero->Info ? hero->Info->Health : 0});
  }
  void DispatchObjectChange(const ObjectPtr& object, bool onlyHost) override {
    Send(object, onlyHost, Type::UPDATE_OBJECT);
  }
  void DispatchAttack(const ObjectPtr& object, bool onlyHost) override {
    Send(object, onlyHost, Type::ATTACK_OBJECT);
    if (onAttack) onAttack(object);
  }
  void DispatchDeath(const ObjectPtr& object, bool onlyHost) override { Send(object, onlyHost, Type::DEATH_OBJECT); }

  std::string CurrentUserId() const override { return currentUserId; }
  std::shared_ptr<platform::skeleton::SkeletonFactory> HudFactory() const override { return hudFactory; }
  double BottomControlsTop() const override { return bottomControlsTop; }
  std::shared_ptr<platform::skeleton::SkeletonFactory> PlayerFactory(const std::string& heroId) const override {
    const auto found = playerFactories.find(heroId);
    return found != playerFactories.end() ? found->second : playerFactory;
  }
  void AddPlayerGoldGain(std::int32_t amount) override { playerGoldGain += amount; }
  void AddPlayerGemGain(std::int32_t amount) override { playerGemGain += amount; }
  void UpdateMainPlayerHealth(bool) override { calls.push_back({MAIN_HEALTH, mainPlayer ? mainPlayer->Id : ""}); }
  void DispatchRevive(const ObjectPtr& object, std::int32_t messageType, const std::string& followId) override {
    // Revive messages go out from either device.
    calls.push_back({SENT, object->Id, false, messageType});
    reviveFollowIds.push_back(followId);
  }
  void DispatchTakeObject(const ObjectPtr& drop) override { Send(drop, true, Type::PLAYER_TAKEOBJECT); }

  // Runs when an attack is sent (a test builds the message from the attacker then).
  std::function<void(const ObjectPtr&)> onAttack;

 private:
  void Send(const ObjectPtr& object, bool onlyHost, std::int32_t type) {
    if (onlyHost && !host) return;
    calls.push_back({SENT, object->Id, onlyHost, type});
  }
};

}  // namespace doubles
