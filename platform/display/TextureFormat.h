// Pixel formats a texture can hold on the GPU.
#pragma once

#include <optional>
#include <string_view>

namespace platform::display {

enum class TextureFormat {
  Rgba8,     // "bgra": 8 bits per channel
  Rgba4444,  // "bgraPacked4444": 4 bits per channel, half the memory
};

// "bgra" and "bgraPacked4444", as loader options name them.
std::optional<TextureFormat> ParseTextureFormat(std::string_view name);

struct TextureOptions {
  double scale = 1;  // file pixels per point
  TextureFormat format = TextureFormat::Rgba8;
  bool mipMapping = false;
  bool repeat = false;  // GL wrap; only whole (root) textures can repeat
};

}  // namespace platform::display
