// Builds a minion by its type id (1000 to 1016): the kinds with rules of their own as their
// class, every other kind as the minion base over its row of the kinds' table. The stage's object
// factory calls it for ids of the minion range.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/EnemyBase.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies {

class EnemyMaker {
 public:
  using Constructor =
      std::function<std::shared_ptr<EnemyBase>(std::string id, std::int32_t lvl, IVellObjectStage* stage)>;

  // The minion, or null for an id that is no minion kind.
  static std::shared_ptr<EnemyBase> Create(std::string id, std::int32_t typeId, std::int32_t lvl,
                                           IVellObjectStage* stage);
  // The constructor of a kind, or an empty function.
  static Constructor ConstructorOf(std::int32_t typeId);
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies
