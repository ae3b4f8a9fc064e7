// Map 1 as the stage plays it: its four season classes and the waves of each season per year.
#pragma once

#include <memory>
#include <string>

#include "vodurozarorezi/hedgewick/stages/stagemap/StageMapInfo.h"

namespace vodurozarorezi::hedgewick::stages::stagemap::map1 {

class Map1Info : public StageMapInfo {
 public:
  Map1Info();

 protected:
  std::shared_ptr<StageMapBase> BuildStageMap(const std::string& className, std::int32_t year) const override;
};

}  // namespace vodurozarorezi::hedgewick::stages::stagemap::map1
