// The seventeen minion kinds' behaviour, type ids MONSTER_BLOB to MONSTER_YETI of AssetTypeList,
// as data (their numbers are info/DefaultInfo.cpp's minion rows).
#pragma once

#include <cstdint>
#include <vector>

#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/MinionKind.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies {

class MinionKinds {
 public:
  static constexpr std::int32_t FIRST_ID = info::AssetTypeList::MONSTER_BLOB;
  static constexpr std::int32_t LAST_ID = info::AssetTypeList::MONSTER_YETI;

  // Every kind, in type-id order.
  static const std::vector<MinionKind>& All();
  // The kind of that type id, or null.
  static const MinionKind* Find(std::int32_t typeId);
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies
