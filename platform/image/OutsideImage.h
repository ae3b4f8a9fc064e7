// The one image decoder of the program: PNG through libpng and JPEG through libjpeg-turbo, both
// made for untrusted data. Every image read is outside input, the bundle's own (a damaged file
// is no less hostile than a picture from an address) as much as avatars and pictures fetched
// from addresses. The size in the header is checked against the pixel budget before any pixels
// are allocated.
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
  // Decode of a file's bytes; the error names the file.
  static core::Result<PixelImage> Load(const std::string& path);
};

}  // namespace platform::image
