/*
 * Fills a stage object factory with maker functions, one per asset type id, and a separate one for
 * heroes. Traps and minions are registered by walking their kind tables and are built by a maker
 * class, while each projectile and drop ties a fixed id to one class. Everything except the hero
 * goes through Guarded, so whoever creates an object by type id must be ready for null.
 */
#include "vodurozarorezi/hedgewick/stages/StageKinds.h"

#include <stdexcept>

#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/stages/drops/Coin.h"
#include "vodurozarorezi/hedgewick/stages/drops/Diamond.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/EnemyMaker.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/MinionKinds.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapKinds.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapMaker.h"
#include "vodurozarorezi/hedgewick/stages/player/Player.h"
#include "vodurozarorezi/hedgewick/stages/projectiles/CannonProjectile.h"
#include "vodurozarorezi/hedgewick/stages/projectiles/ChimpProjectile.h"
#include "vodurozarorezi/hedgewick/stages/projectiles/DragonProjectile.h"
#include "vodurozarorezi/hedgewick/stages/projectiles/SnowmanProjectile.h"

namespace vodurozarorezi::hedgewick::stages {

namespace {

using info::AssetTypeList;
using ObjectPtr = StageObjectFactory::ObjectPtr;
using Stage = StageObjectFactory::Stage;

// The kinds throw for a type id the game tables lack: the match gets no object instead.
template <class Make>
StageObjectFactory::Kind Guarded(Make make) {
  return [make](const std::string& id, std::int32_t typeId, std::int32_t level, Stage* stage) -> ObjectPtr {
    // Only logic_error and its subclasses, such as out_of_range or invalid_argument, become a
    // traced null; a runtime_error or bad_alloc still reaches the caller.
    try {
      return make(id, typeId, level, stage);
    } catch (const std::logic_error& error) {
      platform::core::Trace(std::string("stage: no object of type id ") + std::to_string(typeId) + ": " + error.what());
      return nullptr;
    }
  };
}

// T must be constructible from id, type id, level and stage, in that order.
template <class T>
StageObjectFactory::Kind Plain() {
  return Guarded([](const std::string& id, std::int32_t typeId, std::int32_t level, Stage* stage) -> ObjectPtr {
    return std::make_shared<T>(id, typeId, level, stage);
  });
}

ObjectPtr MakeHero(std::shared_ptr<info::PlayerInfo> player, Stage* stage) {
  // Both values are taken out before the player info is handed on. The info itself must not be
  // null, but one without a user gives the hero an empty id.
  std::string id = player->InfoUser ? player->InfoUser->Id : std::string();
  std::int32_t skin = player->AssetTypeId;
  return std::make_shared<player::Player>(std::move(id), skin, std::move(player), stage);
}

}  // namespace

void StageKinds::RegisterAll(StageObjectFactory& factory) {
  // Not wrapped in Guarded: an exception while building a Player goes through to whoever asked for
  // the hero.
  factory.RegisterHero(MakeHero);
  // A trap added to this table is registered without a change here, but TrapMaker::Create still
  // has to be able to build its id.
  for (const auto& kind : isovellobject::traps::TrapKinds::All())
    factory.Register(kind.typeId,
                     Guarded([](const std::string& id, std::int32_t typeId, std::int32_t level, Stage* stage) {
                       return ObjectPtr(isovellobject::traps::TrapMaker::Create(id, typeId, level, stage));
                     }));
  for (const auto& kind : isovellobject::enemies::MinionKinds::All())
    factory.Register(kind.typeId,
                     Guarded([](const std::string& id, std::int32_t typeId, std::int32_t level, Stage* stage) {
                       return ObjectPtr(isovellobject::enemies::EnemyMaker::Create(id, typeId, level, stage));
                     }));
  // No table is walked for projectiles and drops, so a new one needs its own line here.
  factory.Register(AssetTypeList::PROJECTILE_CANNON, Plain<projectiles::CannonProjectile>());
  factory.Register(AssetTypeList::PROJECTILE_CHIMP, Plain<projectiles::ChimpProjectile>());
  factory.Register(AssetTypeList::PROJECTILE_SNOWMAN, Plain<projectiles::SnowmanProjectile>());
  factory.Register(AssetTypeList::PROJECTILE_DRAGON, Plain<projectiles::DragonProjectile>());
  factory.Register(AssetTypeList::DROP_COINS, Plain<drops::Coin>());
  factory.Register(AssetTypeList::DROP_DIAMOND, Plain<drops::Diamond>());
}

}  // namespace vodurozarorezi::hedgewick::stages
