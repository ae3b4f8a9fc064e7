// Builds a trap by its type id (500 to 508): the kinds with rules of their own as their class,
// the others as the trap base over their row of the kinds' table. The stage's object factory
// calls it for ids of the trap range.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapBase.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {

class TrapMaker {
 public:
  using Constructor =
      std::function<std::shared_ptr<TrapBase>(std::string id, std::int32_t lvl, IVellObjectStage* stage)>;

  // The trap, or null for an id that is no trap kind.
  static std::shared_ptr<TrapBase> Create(std::string id, std::int32_t typeId, std::int32_t lvl,
                                          IVellObjectStage* stage);
  // The constructor of a kind, or an empty function.
  static Constructor ConstructorOf(std::int32_t typeId);
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
