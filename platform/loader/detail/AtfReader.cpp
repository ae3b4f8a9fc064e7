// The ".atf" reader.
#include "platform/loader/detail/AtfReader.h"

#include <zlib.h>

#include <cstring>
#include <string>

namespace platform::loader::detail {
namespace {

constexpr std::size_t kHeader = 20;
constexpr std::uint32_t kMaxSide = 8192;

std::uint32_t U32(std::span<const std::uint8_t> d, std::size_t at) {
  return static_cast<std::uint32_t>(d[at]) | (static_cast<std::uint32_t>(d[at + 1]) << 8) |
         (static_cast<std::uint32_t>(d[at + 2]) << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

Decoded Fail(const std::string& what, std::size_t at) {
  Decoded d;
  d.error = "atf: " + what + " at byte " + std::to_string(at);
  return d;
}

}  // namespace

Decoded ReadAtf(std::span<const std::uint8_t> data) {
  if (data.size() < kHeader) return Fail("file shorter than its header", data.size());
  if (std::memcmp(data.data(), "HWTX", 4) != 0) return Fail("not an atf file", 0);
  if (data[4] != 1) return Fail("unknown version", 4);
  int format = data[5];
  if (format > 1) return Fail("unknown format", 5);
  std::uint32_t w = U32(data, 8), h = U32(data, 12), size = U32(data, 16);
  if (w == 0 || w > kMaxSide) return Fail("bad width", 8);
  if (h == 0 || h > kMaxSide) return Fail("bad height", 12);
  if (size > data.size() - kHeader) return Fail("compressed size past the end", 16);
  std::size_t bpp = format == 0 ? 4 : 2;
  std::size_t expected = static_cast<std::size_t>(w) * h * bpp;
  std::vector<std::uint8_t> raw(expected + 1);  // one spare byte shows a stream that is too long
  uLongf outLen = static_cast<uLongf>(raw.size());
  int rc = uncompress(raw.data(), &outLen, data.data() + kHeader, size);
  if ((rc != Z_OK && rc != Z_BUF_ERROR) || (rc == Z_BUF_ERROR && outLen != raw.size()))
    return Fail("stream does not inflate", kHeader);
  if (outLen != expected) return Fail("stream inflates to the wrong length", kHeader);

  Decoded d;
  d.width = static_cast<int>(w);
  d.height = static_cast<int>(h);
  if (format == 0) {
    image::PixelImage img(d.width, d.height);
    std::memcpy(img.Bytes().data(), raw.data(), expected);
    d.pixels = std::move(img);
  } else {
    d.packed.resize(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < d.packed.size(); ++i)
      d.packed[i] = static_cast<std::uint16_t>(raw[i * 2] | (raw[i * 2 + 1] << 8));
  }
  return d;
}

}  // namespace platform::loader::detail
