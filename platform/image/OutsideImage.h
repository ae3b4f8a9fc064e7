// Decoding images that come from outside the bundle (avatars, pictures from addresses): PNG
// through libpng and JPEG through libjpeg-turbo, both made for untrusted data. The size in the
// header is checked against the pixel budget before any pixels are allocated. Bundled assets keep
// PixelImage's own fast path.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/core/Result.h"
#include "platform/image/PixelImage.h"

namespace platform::image {

class OutsideImage {
 public:
  // PNG or JPEG by the first bytes; anything else is refused. The error says why the data does
  // not decode.
  static core::Result<PixelImage> Decode(std::span<const std::uint8_t> data);
  static core::Result<PixelImage> DecodePng(std::span<const std::uint8_t> data);
  static core::Result<PixelImage> DecodeJpeg(std::span<const std::uint8_t> data);
};

}  // namespace platform::image
