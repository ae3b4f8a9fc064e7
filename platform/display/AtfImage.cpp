#include "platform/display/AtfImage.h"

#include <zlib.h>

#include <bit>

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

// Inflates the zlib stream straight into out, which must come out exactly full; nullptr when
// it does, else why not.
const char* InflateExactly(std::span<const std::uint8_t> in, std::uint8_t* out, std::size_t size) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return "atf: pixel stream does not inflate";
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out;
  z.avail_out = static_cast<uInt>(size);
  int rc = inflate(&z, Z_FINISH);
  const char* error = nullptr;
  if (rc == Z_BUF_ERROR && z.avail_out == 0) {
    // Full but not ended: one byte more tells a stream that runs on from one that only has its
    // trailer left, or is broken.
    std::uint8_t extra = 0;
    z.next_out = &extra;
    z.avail_out = 1;
    rc = inflate(&z, Z_FINISH);
    if (z.avail_out == 0) {
      error = "atf: pixels longer than the size says";
    } else if (rc != Z_STREAM_END) {
      error = "atf: pixel stream does not inflate";
    }
  } else if (rc != Z_STREAM_END) {
    error = "atf: pixel stream does not inflate";
  } else if (z.total_out != size) {
    error = "atf: pixels shorter than the size says";
  }
  inflateEnd(&z);
  return error;
}

}  // namespace

core::Result<std::shared_ptr<AtfImage>> AtfImage::Decode(std::span<const std::uint8_t> data) {
  using R = core::Result<std::shared_ptr<AtfImage>>;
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
  image->width = static_cast<int>(w);
  image->height = static_cast<int>(h);
  std::uint8_t* out = nullptr;
  if (image->format == TextureFormat::Rgba8) {
    image->pixels.emplace(image->width, image->height);
    out = image->pixels->Bytes().data();
  } else {
    image->packed.resize(static_cast<std::size_t>(w) * h);
    out = reinterpret_cast<std::uint8_t*>(image->packed.data());
  }
  if (const char* error = InflateExactly(data.subspan(HEADER, len), out, expected)) return R::Fail(error, HEADER);
  if constexpr (std::endian::native == std::endian::big) {
    for (std::uint16_t& v : image->packed) v = static_cast<std::uint16_t>((v >> 8) | (v << 8));
  }
  return image;
}

}  // namespace platform::display
