// IsoTexture's accessors and release.
#include "vodurozarorezi/isoengine/IsoTexture.h"

namespace vodurozarorezi::isoengine {

// Reads UseObject as a texture or a display object, each accessor returning null when it holds
// another alternative.
std::shared_ptr<platform::display::Texture> IsoTexture::UseTexture() const {
  const auto* texture = std::get_if<std::shared_ptr<platform::display::Texture>>(&UseObject);
  return texture ? *texture : nullptr;
}

std::shared_ptr<platform::display::DisplayObject> IsoTexture::UseDisplay() const {
  const auto* display = std::get_if<std::shared_ptr<platform::display::DisplayObject>>(&UseObject);
  return display ? *display : nullptr;
}

// Only TEXTURE_ARMATURE disposes the factory; other types just drop their reference. Afterwards
// both accessors return null.
void IsoTexture::Dispose() {
  if (TextureType == TEXTURE_ARMATURE && ArmatureFactory) ArmatureFactory->Dispose();
  ArmatureFactory.reset();
  UseObject = std::monostate{};
}

}  // namespace vodurozarorezi::isoengine
