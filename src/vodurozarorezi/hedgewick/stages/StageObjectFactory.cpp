/*
 * Keeps a table of builder functions keyed by type id, plus one builder for heroes, and makes
 * stage objects by finding the matching builder and calling it. Registration has to come before
 * creation. A lookup that finds nothing gives null, so the caller must test the result before
 * using it.
 */
#include "vodurozarorezi/hedgewick/stages/StageObjectFactory.h"

#include "platform/core/Trace.h"

namespace vodurozarorezi::hedgewick::stages {

StageObjectFactory& StageObjectFactory::Shared() {
  static StageObjectFactory factory;
  return factory;
}

void StageObjectFactory::Register(std::int32_t typeId, Kind kind) {
  if (kind) {
    kinds[typeId] = std::move(kind);
  } else {
    // An empty function is not stored, so Create can call whatever it finds in the table without
    // testing it first.
    kinds.erase(typeId);
  }
}

void StageObjectFactory::RegisterHero(HeroKind kind) { heroKind = std::move(kind); }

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
  if (!heroKind) {
    platform::core::Trace("stage: no hero kind is registered");
    return nullptr;
  }
  return heroKind(player, stage);
}

}  // namespace vodurozarorezi::hedgewick::stages
