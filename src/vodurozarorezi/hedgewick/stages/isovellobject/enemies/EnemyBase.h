// The base of the seventeen minion kinds: a game object of type 1 that walks the path of its spawn
// location to the house, turns aside to follow and attack heroes, attackable traps and decoys,
// and costs the house its HitOnHouse on arrival. It takes its stats from the tables at its level,
// its numbers, sounds and size from its kind's row, its armature from the pool.
//
// Construction is two steps: the constructor sets what every instance carries (stats, sounds,
// the extents a kind needs before its skin); Build, called by Make once the object is shared,
// puts it on the stage's map. A minion built while the stage has no map or changes maps is only
// read for its sound lists: Build leaves it without skin, bar or type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vodurozarorezi/hedgewick/info/MonsterInfo.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/MinionKind.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnOrigin.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies {

class EnemyBase : public IsoVellObject, public spawns::SpawnOrigin {
 public:
  static inline const std::string ARMATURE_PREFIX = "Monsters/";
  static inline const std::string POOL_TYPE = "1";
  // The health bar is this much narrower than a tile.
  static constexpr double BAR_WIDTH_DIVISOR = 1.1;

  // Builds the object and, when the stage has its map, puts it there.
  template <class T = EnemyBase>
  static std::shared_ptr<T> Make(std::string id, std::int32_t typeId, std::int32_t lvl, IVellObjectStage* stage) {
    auto minion = std::make_shared<T>(std::move(id), typeId, lvl, stage);
    static_cast<EnemyBase&>(*minion).Build();
    return minion;
  }

  // Throws std::logic_error for a type id that is no minion kind, or one the tables lack.
  EnemyBase(std::string id, std::int32_t typeId, std::int32_t lvl, IVellObjectStage* stage);

  void SetSkin(isoengine::IsoMapInfo* mapInfo, std::shared_ptr<platform::skeleton::Armature> objectArmature,
               bool cache = true) override;
  void Dispose() override;

  const MinionKind& Kind() const { return kind; }
  std::int32_t MonsterLvl() const { return monsterLvl; }
  // The stats record it was built with (the same record as Info); null once disposed.
  const std::shared_ptr<info::MonsterInfo>& GetMonsterInfo() const { return monsterInfo; }
  // Built while the stage had no map or changed maps.
  bool SoundListOnly() const { return soundListOnly; }

 protected:
  // The part of construction that needs the shared object and the map.
  virtual void Build();

  const MinionKind& kind;
  std::int32_t monsterLvl;

 private:
  void ApplyBaseSettings(isoengine::IsoMapInfo& map);
  void ApplyKindSettings(isoengine::IsoMapInfo& map);

  std::shared_ptr<info::MonsterInfo> monsterInfo;
  bool soundListOnly = true;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies
