// TrapMaker: the kind -> constructor table.
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapMaker.h"

#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/Ballista.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/Dog.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/Dynamite.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/Spike.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TNTMine.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapKinds.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {
namespace {

// Turns a trap type id into a constructor and, through Create, into a finished trap. Of binds the
// class at compile time and the id at run time, so the five special classes and the plain base
// share one function signature.
template <class T>
TrapMaker::Constructor Of(std::int32_t typeId) {
  return [typeId](std::string id, std::int32_t lvl, IVellObjectStage* stage) -> std::shared_ptr<TrapBase> {
    return TrapBase::Make<T>(std::move(id), typeId, lvl, stage);
  };
}

}  // namespace

TrapMaker::Constructor TrapMaker::ConstructorOf(std::int32_t typeId) {
  using info::AssetTypeList;
  // This test has to come before the switch, whose default would otherwise build a plain trap for
  // any number at all.
  if (!TrapKinds::Find(typeId)) return {};
  switch (typeId) {
    case AssetTypeList::TRAP_SPIKE: return Of<Spike>(typeId);
    case AssetTypeList::TRAP_DOG: return Of<Dog>(typeId);
    case AssetTypeList::TRAP_BALLISTA: return Of<Ballista>(typeId);
    case AssetTypeList::TRAP_DYNAMITE: return Of<Dynamite>(typeId);
    case AssetTypeList::TRAP_TNTMINE: return Of<TNTMine>(typeId);
    // Spike wall, dart thrower, scarecrow and cannon end up here.
    default: return Of<TrapBase>(typeId);
  }
}

std::shared_ptr<TrapBase> TrapMaker::Create(std::string id, std::int32_t typeId, std::int32_t lvl,
                                            IVellObjectStage* stage) {
  const auto make = ConstructorOf(typeId);
  // An empty function tests as false; calling it would throw std::bad_function_call, so an unknown
  // id returns null instead.
  return make ? make(std::move(id), lvl, stage) : nullptr;
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
