#include "vodurozarorezi/hedgewick/stages/StageObjectFactory.h"

#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/stages/StandInMinion.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/VellObjectType.h"

namespace vodurozarorezi::hedgewick::stages {

StageObjectFactory& StageObjectFactory::Shared() {
  static StageObjectFactory factory = [] {
    StageObjectFactory made;
    for (std::int32_t minion = FIRST_MINION; minion <= LAST_KNOWN_MINION; ++minion) made.Register(minion, BaseMinion);
    return made;
  }();
  return factory;
}

void StageObjectFactory::Register(std::int32_t typeId, Kind kind) {
  if (kind) {
    kinds[typeId] = std::move(kind);
  } else {
    kinds.erase(typeId);
  }
}

void StageObjectFactory::RegisterHero(HeroKind kind) { heroKind = kind ? std::move(kind) : BaseHero; }

StageObjectFactory::ObjectPtr StageObjectFactory::Create(const std::string& id, std::int32_t typeId, std::int32_t level,
                                                         Stage* stage) const {
  auto kind = kinds.find(typeId);
  if (kind == kinds.end()) {
    platform::core::Trace("stage: no object kind for type id " + std::to_string(typeId));
    return nullptr;
  }
  return kind->second(id, typeId, level, stage);
}

StageObjectFactory::ObjectPtr StageObjectFactory::CreateHero(const std::shared_ptr<info::PlayerInfo>& player,
                                                             Stage* stage) const {
  if (!player) return nullptr;
  return heroKind(player, stage);
}

StageObjectFactory::ObjectPtr StageObjectFactory::BaseMinion(const std::string& id, std::int32_t typeId,
                                                             std::int32_t level, Stage* stage) {
  return std::make_shared<StandInMinion>(id, typeId, level, stage);
}

StageObjectFactory::ObjectPtr StageObjectFactory::BaseHero(std::shared_ptr<info::PlayerInfo> player, Stage* stage) {
  std::string id = player->InfoUser ? player->InfoUser->Id : std::string();
  std::int32_t skin = player->AssetTypeId;
  auto hero = std::make_shared<isovellobject::IsoVellObject>(id, skin, std::move(player), stage);
  hero->ObjectInfo->ObjectType = isovellobject::VellObjectType::PLAYER;
  hero->ObjectInfo->AttackObjectType = {isovellobject::VellObjectType::MONSTER};
  hero->ObjectInfo->RemoveOnDeath = false;
  hero->ObjectInfo->RemoveAtDestination = false;
  hero->ObjectInfo->ShowHealthBar = true;
  return hero;
}

}  // namespace vodurozarorezi::hedgewick::stages
