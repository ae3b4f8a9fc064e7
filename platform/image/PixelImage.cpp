// Pixels in memory and PNG writing.
#include "platform/image/PixelImage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// stb only writes PNG files here; reading is OutsideImage's (libpng and libjpeg-turbo).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform::image {

// A negative side becomes 0, which leaves the image empty with no bytes.
PixelImage::PixelImage(int w, int h, Rgba fill) : width(std::max(0, w)), height(std::max(0, h)) {
  bytes.resize(static_cast<std::size_t>(width) * height * 4);
  // resize has already zeroed the bytes, so a transparent black fill needs no loop.
  if (fill == Rgba{}) return;
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    bytes[i] = fill.r;
    bytes[i + 1] = fill.g;
    bytes[i + 2] = fill.b;
    bytes[i + 3] = fill.a;
  }
}

Rgba PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  // The row is widened before the multiplication, so a large image cannot overflow int. In an
  // image 10 wide, pixel (2, 1) starts at byte (1 * 10 + 2) * 4 = 48.
  const std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void PixelImage::Set(int x, int y, Rgba c) {
  // A write outside the image is dropped, as At gives a zero colour there.
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void PixelImage::FlipVertically() {
  std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> tmp(row);
  // Stops at half the height: with 5 rows, 0 swaps with 4 and 1 with 3, and row 2 stays. Going
  // further would swap the rows back.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = &bytes[y * row];
    std::uint8_t* b = &bytes[(height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

bool PixelImage::SavePng(const std::string& path) const {
  if (Empty()) return false;
  // The last argument is the distance in bytes from one row to the next.
  return stbi_write_png(path.c_str(), width, height, 4, bytes.data(), width * 4) != 0;
}

int PixelImage::MaxChannelDifference(const PixelImage& a, const PixelImage& b) {
  // 255 is also the largest difference two channels can have, so a tolerance below it rejects a
  // size mismatch too.
  if (a.width != b.width || a.height != b.height) return 255;
  int worst = 0;
  for (std::size_t i = 0; i < a.bytes.size(); ++i) {
    worst = std::max(worst, std::abs(int(a.bytes[i]) - int(b.bytes[i])));
  }
  return worst;
}

}  // namespace platform::image
