// Names of the texture formats.
#include "platform/display/TextureFormat.h"

namespace platform::display {

std::optional<TextureFormat> ParseTextureFormat(std::string_view name) {
  if (name == "bgra") return TextureFormat::Rgba8;
  if (name == "bgraPacked4444") return TextureFormat::Rgba4444;
  return std::nullopt;
}

}  // namespace platform::display
