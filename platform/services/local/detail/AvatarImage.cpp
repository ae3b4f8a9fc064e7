// Builds the avatar from an FNV-1a hash of the id.
#include "platform/services/local/detail/AvatarImage.h"

#include <algorithm>
#include <cstdint>

namespace platform::services::local {

image::PixelImage AvatarImage::Generate(const std::string& id, int size) {
  // Below 5 pixels some of the 5x5 cells would get no pixel.
  size = std::max(size, 5);
  std::uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : id) h = (h ^ c) * 1099511628211ULL;
  // The low hash bits give the colour, each channel from 60 to 187, which keeps it darker than the
  // 240 background.
  image::Rgba fg{static_cast<std::uint8_t>(60 + (h & 0x7F)), static_cast<std::uint8_t>(60 + (h >> 8 & 0x7F)),
                 static_cast<std::uint8_t>(60 + (h >> 16 & 0x7F)), 255};
  image::Rgba bg{240, 240, 240, 255};
  image::PixelImage img(size, size, bg);
  // Fifteen further bits, three for each row, fill the pattern. At size 125, x = 100 is cell 4,
  // mirrored to column 0.
  std::uint64_t bits = h >> 24;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int cx = x * 5 / size;
      int cy = y * 5 / size;
      int col = cx < 3 ? cx : 4 - cx;  // mirrored about the middle column
      if (bits >> (cy * 3 + col) & 1) img.Set(x, y, fg);
    }
  }
  return img;
}

}  // namespace platform::services::local
