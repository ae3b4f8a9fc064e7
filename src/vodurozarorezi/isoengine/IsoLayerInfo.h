// One layer of a map description: its cell records and integer grids, indexed [z][column][row].
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "vodurozarorezi/isoengine/IsoTileInfo.h"

namespace vodurozarorezi::isoengine {

class IsoLayerInfo : public platform::codec::Record<IsoLayerInfo> {
 public:
  std::vector<std::vector<std::vector<std::shared_ptr<IsoTileInfo>>>> LayerDataCopy;
  std::vector<std::vector<std::vector<std::shared_ptr<IsoTileInfo>>>> LayerData;
  std::vector<std::vector<std::vector<std::int32_t>>> LayerDataInt;
  std::string LayerName;
  bool LayerTouchable = false;
  std::string LayerType;

  static void DeclareMembers(platform::codec::Members<IsoLayerInfo>& m);
};

}  // namespace vodurozarorezi::isoengine
