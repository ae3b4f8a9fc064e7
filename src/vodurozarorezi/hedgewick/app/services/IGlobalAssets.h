// The global asset bundle as the root starts it: Load, then "complete" once; afterwards what the
// root builds its tables, theme and toast style from (null when the bundle lacks it).
#pragma once

#include <memory>
#include <string>

#include "platform/codec/XmlDocument.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/TextureAtlas.h"

namespace vodurozarorezi::hedgewick::assets {
class GlobalAsset;
}

namespace vodurozarorezi::hedgewick::app::services {

class IGlobalAssets : public platform::core::EventDispatcher {
 public:
  static inline const std::string COMPLETE = "complete";
  virtual void Load() = 0;
  virtual void Dispose() = 0;

  // The interface atlas ("texture" of the global factory).
  virtual std::shared_ptr<platform::display::TextureAtlas> InterfaceAtlas() const = 0;
  // The deciphered configuration document and the game-service document.
  virtual std::shared_ptr<const platform::codec::XmlDocument> Configuration() const = 0;
  virtual std::shared_ptr<const platform::codec::XmlDocument> GameServiceConfig() const = 0;
  // The bundle itself, where there is one.
  virtual assets::GlobalAsset* Bundle() const = 0;
};

}  // namespace vodurozarorezi::hedgewick::app::services
