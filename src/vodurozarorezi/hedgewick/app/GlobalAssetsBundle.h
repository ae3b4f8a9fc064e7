// The global asset bundle behind the root's start-up interface.
#pragma once

#include <memory>

#include "vodurozarorezi/hedgewick/app/services/IGlobalAssets.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"

namespace vodurozarorezi::hedgewick::app {

class GlobalAssetsBundle : public services::IGlobalAssets {
 public:
  explicit GlobalAssetsBundle(assets::GlobalAsset::SaveAccess access);
  ~GlobalAssetsBundle() override;
  void Load() override;
  void Dispose() override;
  assets::GlobalAsset& Bundle() { return *bundle; }

 private:
  std::shared_ptr<assets::GlobalAsset> bundle;
};

}  // namespace vodurozarorezi::hedgewick::app
