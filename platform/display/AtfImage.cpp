#include "platform/display/AtfImage.h"

#include <zlib.h>

#include <algorithm>

#include "platform/image/PixelBudget.h"

namespace platform::display {
namespace {

constexpr std::uint32_t MAX_SIDE = 8192;
constexpr std::size_t HEADER = 20;
// Deflate never inflates one byte to more than 1032: a longer claim cannot be the stream's.
constexpr std::size_t MAX_INFLATE_RATIO = 1032;

std::uint32_t ReadU32(std::span<const std::uint8_t> d, std::size_t at) {
  return static_cast<std::uint32_t>(d[at]) | (static_cast<std::uint32_t>(d[at + 1]) << 8) |
         (static_cast<std::uint32_t>(d[at + 2]) << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

}  // namespace

LoadResult<AtfImage> AtfImage::Decode(std::span<const std::uint8_t> data) {
  using R = LoadResult<AtfImage>;
  if (data.size() < HEADER) return R::Fail("atf: file shorter than its header", data.size());
  if (data[0] != 'H' || data[1] != 'W' || data[2] != 'T' || data[3] != 'X') return R::Fail("atf: bad magic", 0);
  if (data[4] != 1) return R::Fail("atf: unknown version", 4);
  if (data[5] > 1) return R::Fail("atf: unknown format", 5);
  auto image = std::make_shared<AtfImage>();
  image->format = data[5] == 0 ? TextureFormat::Rgba8 : TextureFormat::Rgba4444;
  std::uint32_t w = ReadU32(data, 8), h = ReadU32(data, 12), len = ReadU32(data, 16);
  if (w == 0 || w > MAX_SIDE) return R::Fail("atf: bad width", 8);
  if (h == 0 || h > MAX_SIDE) return R::Fail("atf: bad height", 12);
  if (len > data.size() - HEADER) return R::Fail("atf: compressed size runs past the end", 16);
  std::size_t bpp = image->format == TextureFormat::Rgba8 ? 4 : 2;
  std::size_t expected = static_cast<std::size_t>(w) * h * bpp;
  // Both bounds hold before the pixels are allocated: a header alone must not cost memory.
  if (std::string refusal = image::PixelBudget::Refusal(w, h); !refusal.empty()) return R::Fail("atf: " + refusal, 8);
  if (expected / MAX_INFLATE_RATIO > len) return R::Fail("atf: too few compressed bytes for the size", 16);
  std::vector<std::uint8_t> raw(expected + 1);
  uLongf outLen = static_cast<uLongf>(raw.size());
  int rc = uncompress(raw.data(), &outLen, data.data() + HEADER, len);
  // A buffer one byte larger than expected tells a too-long stream (Z_BUF_ERROR) from a right one.
  if (rc == Z_BUF_ERROR && outLen == raw.size()) return R::Fail("atf: pixels longer than the size says", HEADER);
  if (rc != Z_OK) return R::Fail("atf: pixel stream does not inflate", HEADER);
  if (outLen != expected) return R::Fail("atf: pixels shorter than the size says", HEADER);
  image->width = static_cast<int>(w);
  image->height = static_cast<int>(h);
  if (image->format == TextureFormat::Rgba8) {
    image::PixelImage pixels(image->width, image->height);
    std::copy(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(expected), pixels.Bytes().begin());
    image->pixels = std::move(pixels);
  } else {
    image->packed.resize(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < image->packed.size(); ++i)
      image->packed[i] = static_cast<std::uint16_t>(raw[i * 2] | (raw[i * 2 + 1] << 8));
  }
  return R::Ok(std::move(image));
}

}  // namespace platform::display
