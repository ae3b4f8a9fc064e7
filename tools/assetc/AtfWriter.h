// Writes the project's ".atf" texture container (RGBA8, one zlib stream).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/PixelImage.h"

namespace tools::assetc {

std::vector<std::uint8_t> EncodeAtf(const platform::image::PixelImage& image);

}  // namespace tools::assetc
