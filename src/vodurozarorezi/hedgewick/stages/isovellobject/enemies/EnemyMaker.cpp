// EnemyMaker: the kind -> constructor table.
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/EnemyMaker.h"

#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/Bug.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/MinionKinds.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/Penguin.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies {
namespace {

// Chooses the class for a minion type id and wraps it in a callable that builds one. ConstructorOf
// checks the id against the kinds' table, then picks a class; Create calls the result at once. The
// callable holds only the type id, so it can be kept and called again with other object ids,
// levels and stages.
template <class T>
EnemyMaker::Constructor Of(std::int32_t typeId) {
  return [typeId](std::string id, std::int32_t lvl, IVellObjectStage* stage) -> std::shared_ptr<EnemyBase> {
    return EnemyBase::Make<T>(std::move(id), typeId, lvl, stage);
  };
}

}  // namespace

EnemyMaker::Constructor EnemyMaker::ConstructorOf(std::int32_t typeId) {
  using info::AssetTypeList;
  // Without this check the default branch would return a callable for any number, which would fail
  // only when called.
  if (!MinionKinds::Find(typeId)) return {};
  switch (typeId) {
    case AssetTypeList::MONSTER_BUG: return Of<Bug>(typeId);
    case AssetTypeList::MONSTER_PENGUIN: return Of<Penguin>(typeId);
    default: return Of<EnemyBase>(typeId);
  }
}

std::shared_ptr<EnemyBase> EnemyMaker::Create(std::string id, std::int32_t typeId, std::int32_t lvl,
                                              IVellObjectStage* stage) {
  const auto make = ConstructorOf(typeId);
  return make ? make(std::move(id), lvl, stage) : nullptr;
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies
