// The pixels of an ".atf" container (docs/atf-format.md), decoded without making a texture, so
// the loader's worker thread and Texture::FromAtf share one checked reader.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/Result.h"
#include "platform/display/TextureFormat.h"
#include "platform/image/PixelImage.h"

namespace platform::display {

struct AtfImage {
  int width = 0;
  int height = 0;
  TextureFormat format = TextureFormat::Rgba8;
  std::optional<image::PixelImage> pixels;  // RGBA8 files
  std::vector<std::uint16_t> packed;        // RGBA4444 files

  // Checks the header and that the pixels inflate to exactly the size it gives; errors name
  // the byte offset. Safe on any thread.
  static core::Result<std::shared_ptr<AtfImage>> Decode(std::span<const std::uint8_t> data);
};

}  // namespace platform::display
