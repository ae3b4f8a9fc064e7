// Small game objects of the stage's tests, made through the stage's factory: minions (type ids
// 1000-1016, with the spawn indexes the stage copies onto them), traps (500-508) and drops
// (1100, 1101) on the game object base with the kinds' stats from the game tables. Each records
// the frame steps it was given and can run a scripted action at the start of its update. The
// heroes are the game object base with the player's stats, not removed when they fall.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vodurozarorezi/hedgewick/info/DropInfo.h"
#include "vodurozarorezi/hedgewick/info/MonsterInfo.h"
#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"
#include "vodurozarorezi/hedgewick/info/TrapInfo.h"
#include "vodurozarorezi/hedgewick/stages/StageObjectFactory.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/VellObjectType.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnOrigin.h"
#include "vodurozarorezi/hedgewick/upgrades/UpgradeManager.h"

namespace doubles {

class ScriptedUnit : public vodurozarorezi::hedgewick::stages::isovellobject::IsoVellObject,
                     public vodurozarorezi::hedgewick::stages::spawns::SpawnOrigin {
 public:
  using IVellObjectStage = vodurozarorezi::hedgewick::stages::isovellobject::IVellObjectStage;

  ScriptedUnit(std::string id, std::int32_t typeId, std::shared_ptr<vodurozarorezi::hedgewick::info::InfoBase> stats,
               IVellObjectStage* owner, std::int32_t objectType)
      : IsoVellObject(std::move(id), typeId, std::move(stats), owner) {
    ObjectInfo->ObjectType = objectType;
  }

  // The ms of every update, in order.
  std::vector<double> steps;
  // Runs at the start of each update (before the base's); may remove or kill the unit.
  std::function<void(ScriptedUnit&)> onUpdate;

  void Update(IVellObjectStage* s, double ms) override {
    steps.push_back(ms);
    if (onUpdate) onUpdate(*this);
    if (ObjectInfo) IsoVellObject::Update(s, ms);
  }
};

// Minions, traps and drops of every type id the stage makes, as scripted units.
inline void RegisterScriptedKinds(vodurozarorezi::hedgewick::stages::StageObjectFactory& factory) {
  namespace info = vodurozarorezi::hedgewick::info;
  using vodurozarorezi::hedgewick::stages::isovellobject::VellObjectType;
  using vodurozarorezi::hedgewick::upgrades::UpgradeManager;
  using Stage = vodurozarorezi::hedgewick::stages::StageObjectFactory::Stage;
  factory.RegisterHero([](std::shared_ptr<info::PlayerInfo> player, Stage* stage) {
    std::string id = player->InfoUser ? player->InfoUser->Id : std::string();
    std::int32_t skin = player->AssetTypeId;
    auto hero = std::make_shared<vodurozarorezi::hedgewick::stages::isovellobject::IsoVellObject>(
        id, skin, std::move(player), stage);
    hero->ObjectInfo->ObjectType = VellObjectType::PLAYER;
    hero->ObjectInfo->AttackObjectType = {VellObjectType::MONSTER};
    hero->ObjectInfo->RemoveOnDeath = false;
    hero->ObjectInfo->RemoveAtDestination = false;
    hero->ObjectInfo->ShowHealthBar = true;
    return std::static_pointer_cast<vodurozarorezi::hedgewick::stages::isovellobject::IsoVellObject>(hero);
  });
  for (std::int32_t minion = 1000; minion <= 1016; ++minion)
    factory.Register(minion, [](const std::string& id, std::int32_t type, std::int32_t level, Stage* stage) {
      std::shared_ptr<info::InfoBase> stats = UpgradeManager::GetMonsterInfoAtLvl(type, level);
      if (!stats) stats = std::make_shared<info::MonsterInfo>();
      return std::make_shared<ScriptedUnit>(id, type, stats, stage, VellObjectType::MONSTER);
    });
  for (std::int32_t trap = 500; trap <= 508; ++trap)
    factory.Register(trap, [](const std::string& id, std::int32_t type, std::int32_t level, Stage* stage) {
      std::shared_ptr<info::InfoBase> stats = UpgradeManager::GetTrapInfoAtLvl(type, level);
      if (!stats) stats = std::make_shared<info::TrapInfo>();
      auto unit = std::make_shared<ScriptedUnit>(id, type, stats, stage, VellObjectType::TRAP);
      unit->ObjectInfo->CanMove = false;
      unit->ObjectInfo->RemoveAtDestination = false;
      return unit;
    });
  for (std::int32_t drop : {1100, 1101})
    factory.Register(drop, [](const std::string& id, std::int32_t type, std::int32_t, Stage* stage) {
      auto unit =
          std::make_shared<ScriptedUnit>(id, type, std::make_shared<info::DropInfo>(), stage, VellObjectType::DROP);
      unit->ObjectInfo->CanAttack = false;
      unit->ObjectInfo->RemoveAtDestination = false;
      return unit;
    });
}

}  // namespace doubles
