// An RGBA8 image in memory (rows top to bottom, not premultiplied), with PNG writing. Every image
// is decoded by OutsideImage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::image {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(int width, int height, Rgba fill = {});

  int Width() const { return width; }
  int Height() const { return height; }
  bool Empty() const { return width == 0 || height == 0; }
  std::vector<std::uint8_t>& Bytes() { return bytes; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes; }

  Rgba At(int x, int y) const;
  void Set(int x, int y, Rgba c);
  void FlipVertically();

  bool SavePng(const std::string& path) const;

  // Largest difference of any channel of any pixel; images of other sizes differ by 255.
  static int MaxChannelDifference(const PixelImage& a, const PixelImage& b);

 private:
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;
};

}  // namespace platform::image
