// The trap kinds' behaviour: layers, object types, sounds and switches, one row per kind by its
// AssetTypeList id. A kind's numbers (cost, health, attack ranges, cooldown, damage) are its row in
// info/DefaultInfo.cpp (TRAPS); its asset name is AssetTypeList's.
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapKinds.h"

#include <string>

#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/VellObjectType.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {
namespace {

using info::AssetTypeList;
using isoengine::IsoLayerName;

// Builds one constant table of trap rows and looks a row up by type id. Build starts each row with
// Kind and then sets just the fields that differ from TrapKind's defaults. The table is made on
// the first call of All, and later calls return the same one. Find turns an id straight into an
// index, so the order in which Build appends its rows has to follow the type ids.
const std::string T = "assets/sounds/traps/";

// Fills the four fields that all rows share. An id without an asset name leaves the name empty
// instead of failing here.
TrapKind Kind(std::uint32_t id, const std::string& layer, std::int32_t type) {
  TrapKind kind;
  kind.typeId = static_cast<std::int32_t>(id);
  kind.name = AssetTypeList::GetAssetByName(id).value_or("");
  kind.layer = layer;
  kind.objectType = type;
  return kind;
}

std::vector<TrapKind> Build() {
  const auto& OBJECT = IsoLayerName::LAYER_COLLISION_OBJECT;
  const auto& NOROAD = IsoLayerName::LAYER_COLLISION_TRAP_NOROAD;
  std::vector<TrapKind> all;

  // The three optionals stay unset in rows that do not name them, which a reader of the row can
  // tell apart from a value of 0.
  auto wall = Kind(AssetTypeList::TRAP_SPIKEWALL, OBJECT, VellObjectType::TRAP_CANBEATTACKED);
  wall.attackSound = T + "DartThrower_Attack.mp3";
  wall.showHealthBar = true;
  wall.underAttackTime = 500;
  wall.maxFollower = 100;
  wall.overwriteFollowDistance = 80;
  all.push_back(wall);

  auto spike = Kind(AssetTypeList::TRAP_SPIKE, OBJECT, VellObjectType::TRAP);
  spike.attackReturnTime = 500;
  spike.attackSound = T + "Spike_Attack.mp3";
  spike.attackFinishSoundUrl = T + "Spike_AttackReturn.mp3";
  all.push_back(spike);

  auto dart = Kind(AssetTypeList::TRAP_DARTTHROWER, NOROAD, VellObjectType::TRAP);
  dart.attackReturnTime = 500;
  dart.attackSound = T + "DartThrower_Attack.mp3";
  dart.attackFinishSoundUrl = T + "DartThrower_AttackReturn.mp3";
  dart.showAlphaMiddleScreen = true;
  dart.barOffsetY = 60;
  all.push_back(dart);

  // The decoy sets no fixed overwriteFollowDistance; followDistanceIsOwnRange takes its place, so
  // a change of its attack range moves the follow distance too.
  auto scarecrow = Kind(AssetTypeList::TRAP_SCARECROW, OBJECT, VellObjectType::TRAP_CANBEATTACKEDANDFOLLOW);
  scarecrow.showHealthBar = true;
  scarecrow.autoAttack = false;
  scarecrow.underAttackTime = 500;
  scarecrow.followDistanceIsOwnRange = true;
  all.push_back(scarecrow);

  auto cannon = Kind(AssetTypeList::TRAP_CANNON, NOROAD, VellObjectType::TRAP);
  cannon.attackSound = T + "Cannon_Attack.mp3";
  cannon.projectileId = AssetTypeList::PROJECTILE_CANNON;
  all.push_back(cannon);

  // Unlike the mine below, which shares its spark sound and switched-off autoAttack, this row uses
  // the general collision layer and leaves its cell open.
  auto dynamite = Kind(AssetTypeList::TRAP_DYNAMITE, IsoLayerName::LAYER_COLLISION, VellObjectType::TRAP);
  dynamite.attackSound = T + "Dynamite_Attack.mp3";
  dynamite.trapSoundUrl = T + "Spark.mp3";
  dynamite.autoAttack = false;
  dynamite.blocksCell = false;
  all.push_back(dynamite);

  auto dog = Kind(AssetTypeList::TRAP_DOG, OBJECT, VellObjectType::TRAP_CANBEATTACKED);
  dog.attackSoundSuffix = "attack";
  dog.attackSound = T + "Dog_Attack.mp3";
  dog.showHealthBar = true;
  dog.underAttackTime = 1000;
  dog.maxFollower = 1;
  dog.barOffsetY = 15;
  all.push_back(dog);

  auto ballista = Kind(AssetTypeList::TRAP_BALLISTA, NOROAD, VellObjectType::TRAP);
  ballista.attackReturnTime = 200;
  ballista.attackSound = T + "Ballista_Attack.mp3";
  ballista.attackFinishSoundUrl = T + "Ballista_AttackReturn.mp3";
  ballista.singleTarget = true;
  all.push_back(ballista);

  auto mine = Kind(AssetTypeList::TRAP_TNTMINE, OBJECT, VellObjectType::TRAP);
  mine.attackSound = T + "TNTMine_Attack.mp3";
  mine.trapSoundUrl = T + "Spark.mp3";
  mine.autoAttack = false;
  all.push_back(mine);
  return all;
}

}  // namespace

const std::vector<TrapKind>& TrapKinds::All() {
  // The vector is const and lives until the program ends, so references from All and pointers from
  // Find stay valid and may be kept.
  static const std::vector<TrapKind> all = Build();
  return all;
}

const TrapKind* TrapKinds::Find(std::int32_t typeId) {
  if (typeId < FIRST_ID || typeId > LAST_ID) return nullptr;
  const auto& all = All();
  // With FIRST_ID at 500, id 503 gives index 3, the fourth row appended. The range test above
  // keeps the subtraction from going negative before the cast to an unsigned type.
  const auto index = static_cast<std::size_t>(typeId - FIRST_ID);
  // The row's own id is compared as well, so a missing or misplaced row yields null and not
  // another kind's data.
  return index < all.size() && all[index].typeId == typeId ? &all[index] : nullptr;
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
