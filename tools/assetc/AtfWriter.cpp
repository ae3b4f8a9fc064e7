// The ".atf" header (magic, version 1, format 0) followed by the deflated RGBA8 rows.
#include "tools/assetc/AtfWriter.h"

#include <zlib.h>

#include "tools/assetc/Files.h"

namespace tools::assetc {
namespace {

// Writes the lowest byte first whatever the machine's own byte order: 0x0102 becomes 02 01 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> EncodeAtf(const platform::image::PixelImage& image) {
  if (image.Empty() || image.Width() > 8192 || image.Height() > 8192) throw AssetError("atf: bad image size");
  const auto& pixels = image.Bytes();
  // compressBound gives the largest size the result can have, so the buffer is big enough.
  // compress2 then overwrites packedSize with the real length.
  uLongf packedSize = compressBound(static_cast<uLong>(pixels.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, pixels.data(), static_cast<uLong>(pixels.size()), 9) != Z_OK) {
    throw AssetError("atf: deflate failed");
  }
  std::vector<std::uint8_t> out = {'H', 'W', 'T', 'X', 1, 0, 0, 0};
  // Width, height and packed length follow the first 8 bytes, so the compressed data starts at
  // byte 20.
  PutU32(out, static_cast<std::uint32_t>(image.Width()));
  PutU32(out, static_cast<std::uint32_t>(image.Height()));
  PutU32(out, static_cast<std::uint32_t>(packedSize));
  // Only the bytes really written are appended, not the spare room at the end of the buffer.
  out.insert(out.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedSize));
  return out;
}

}  // namespace tools::assetc
