// A coin or diamond lying on the map, with the amount it carries.
#pragma once

#include <cstdint>

#include "platform/codec/Record.h"
#include "vodurozarorezi/hedgewick/info/InfoBase.h"

namespace vodurozarorezi::hedgewick::info {

class DropInfo : public platform::codec::Record<DropInfo, InfoBase> {
 public:
  std::int32_t Amount = 0;

  static void DeclareMembers(platform::codec::Members<DropInfo>& m) { m.Add("Amount", &DropInfo::Amount); }
};

}  // namespace vodurozarorezi::hedgewick::info
