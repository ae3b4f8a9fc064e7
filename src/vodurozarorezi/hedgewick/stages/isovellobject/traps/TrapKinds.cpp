// The trap kinds' layers, types, sounds and numbers.
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapKinds.h"

#include <string>

#include "vodurozarorezi/hedgewick/stages/isovellobject/VellObjectType.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {
namespace {

using isoengine::IsoLayerName;

const std::string T = "assets/sounds/traps/";

TrapKind Kind(std::int32_t id, std::string name, const std::string& layer, std::int32_t type) {
  TrapKind kind;
  kind.typeId = id;
  kind.name = std::move(name);
  kind.layer = layer;
  kind.objectType = type;
  return kind;
}

std::vector<TrapKind> Build() {
  const auto& OBJECT = IsoLayerName::LAYER_COLLISION_OBJECT;
  const auto& NOROAD = IsoLayerName::LAYER_COLLISION_TRAP_NOROAD;
  std::vector<TrapKind> all;

  auto wall = Kind(500, "SpikeWall", OBJECT, VellObjectType::TRAP_CANBEATTACKED);
  wall.attackSound = T + "DartThrower_Attack.mp3";
  wall.showHealthBar = true;
  wall.underAttackTime = 500;
  wall.maxFollower = 100;
  wall.overwriteFollowDistance = 80;
  all.push_back(wall);

  auto spike = Kind(501, "Spike", OBJECT, VellObjectType::TRAP);
  spike.attackReturnTime = 500;
  spike.attackSound = T + "Spike_Attack.mp3";
  spike.attackFinishSoundUrl = T + "Spike_AttackReturn.mp3";
  all.push_back(spike);

  auto dart = Kind(502, "DartThrower", NOROAD, VellObjectType::TRAP);
  dart.attackReturnTime = 500;
  dart.attackSound = T + "DartThrower_Attack.mp3";
  dart.attackFinishSoundUrl = T + "DartThrower_AttackReturn.mp3";
  dart.showAlphaMiddleScreen = true;
  dart.barOffsetY = 60;
  all.push_back(dart);

  auto scarecrow = Kind(503, "Scarecrow", OBJECT, VellObjectType::TRAP_CANBEATTACKEDANDFOLLOW);
  scarecrow.showHealthBar = true;
  scarecrow.autoAttack = false;
  scarecrow.underAttackTime = 500;
  scarecrow.followDistanceIsOwnRange = true;
  all.push_back(scarecrow);

  auto cannon = Kind(504, "Cannon", NOROAD, VellObjectType::TRAP);
  cannon.attackSound = T + "Cannon_Attack.mp3";
  cannon.projectileId = 701;
  all.push_back(cannon);

  auto dynamite = Kind(505, "Dynamite", IsoLayerName::LAYER_COLLISION, VellObjectType::TRAP);
  dynamite.attackSound = T + "Dynamite_Attack.mp3";
  dynamite.trapSoundUrl = T + "Spark.mp3";
  dynamite.autoAttack = false;
  dynamite.blocksCell = false;
  all.push_back(dynamite);

  auto dog = Kind(506, "Dog", OBJECT, VellObjectType::TRAP_CANBEATTACKED);
  dog.attackSoundSuffix = "attack";
  dog.attackSound = T + "Dog_Attack.mp3";
  dog.showHealthBar = true;
  dog.underAttackTime = 1000;
  dog.maxFollower = 1;
  dog.barOffsetY = 15;
  all.push_back(dog);

  auto ballista = Kind(507, "Ballista", NOROAD, VellObjectType::TRAP);
  ballista.attackReturnTime = 200;
  ballista.attackSound = T + "Ballista_Attack.mp3";
  ballista.attackFinishSoundUrl = T + "Ballista_AttackReturn.mp3";
  ballista.singleTarget = true;
  all.push_back(ballista);

  auto mine = Kind(508, "TNTMine", OBJECT, VellObjectType::TRAP);
  mine.attackSound = T + "TNTMine_Attack.mp3";
  mine.trapSoundUrl = T + "Spark.mp3";
  mine.autoAttack = false;
  all.push_back(mine);
  return all;
}

}  // namespace

const std::vector<TrapKind>& TrapKinds::All() {
  static const std::vector<TrapKind> all = Build();
  return all;
}

const TrapKind* TrapKinds::Find(std::int32_t typeId) {
  if (typeId < FIRST_ID || typeId > LAST_ID) return nullptr;
  const auto& all = All();
  const auto index = static_cast<std::size_t>(typeId - FIRST_ID);
  return index < all.size() && all[index].typeId == typeId ? &all[index] : nullptr;
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
