// Decoding images that come from outside the bundle (avatars, pictures from addresses): PNG
// through libpng and JPEG through libjpeg-turbo, both made for untrusted data. The size in the
// header is checked against the pixel budget before any pixels are allocated. Bundled assets keep
// PixelImage's own fast path.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/image/PixelImage.h"

namespace platform::image {

class OutsideImage {
 public:
  struct Decoded {
    std::optional<PixelImage> image;
    std::string error;  // why the data does not decode, when image is empty
  };

  // PNG or JPEG by the first bytes; anything else is refused.
  static Decoded Decode(std::span<const std::uint8_t> data);
  static Decoded DecodePng(std::span<const std::uint8_t> data);
  static Decoded DecodeJpeg(std::span<const std::uint8_t> data);
};

}  // namespace platform::image
