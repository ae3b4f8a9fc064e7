// The global asset bundle behind the root's start-up interface.
#pragma once

#include <memory>

#include "vodurozarorezi/hedgewick/app/services/IGlobalAssets.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"

namespace vodurozarorezi::hedgewick::app {

// Lets the root wait for the global bundle and read its atlas and configuration through an
// interface. Listeners must be added before Load, or a completion could be missed.
class GlobalAssetsBundle : public services::IGlobalAssets {
 public:
  explicit GlobalAssetsBundle(assets::GlobalAsset::SaveAccess access);
  ~GlobalAssetsBundle() override;
  void Load() override;
  // Also run by the destructor.
  void Dispose() override;

  std::shared_ptr<platform::display::TextureAtlas> InterfaceAtlas() const override;
  std::shared_ptr<const platform::codec::XmlDocument> Configuration() const override;
  std::shared_ptr<const platform::codec::XmlDocument> GameServiceConfig() const override;
  // A borrowed pointer: callers must not delete it or keep it beyond this object.
  assets::GlobalAsset* Bundle() const override { return bundle.get(); }

 private:
  std::shared_ptr<assets::GlobalAsset> bundle;
};

}  // namespace vodurozarorezi::hedgewick::app
