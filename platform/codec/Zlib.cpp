// zlib compress and bounded uncompress.
#include "platform/codec/Zlib.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform::codec {

// Turns bytes into one complete zlib stream and back. Compress sizes its buffer for the worst case
// and trims it afterwards, while Uncompress inflates through a fixed stack chunk and checks the
// running total against the caller's limit before it keeps each piece.
ByteArray Zlib::Compress(std::span<const std::uint8_t> data, int level) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  ByteArray out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), level) != Z_OK)
    throw std::runtime_error("zlib: compress failed");
  out.resize(size);
  return out;
}

core::Result<ByteArray> Zlib::Uncompress(std::span<const std::uint8_t> data, std::size_t maxOutput) {
  // avail_in is a 32-bit count, so the cast below would cut a longer size short.
  if (data.size() > UINT32_MAX) return core::Error{"zlib: input too large", 0};
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return core::Error{"zlib: cannot start inflating", 0};
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  ByteArray out;
  std::uint8_t chunk[16384];
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    zs.next_out = chunk;
    zs.avail_out = sizeof chunk;
    status = inflate(&zs, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) {
      std::size_t at = zs.total_in;
      // All the input was supplied at the start and each round has an empty chunk, so Z_BUF_ERROR
      // means that the input ran out.
      std::string why = status == Z_BUF_ERROR ? "stream ends early" : (zs.msg ? zs.msg : "damaged stream");
      inflateEnd(&zs);
      return core::Error{"zlib: " + why, at};
    }
    std::size_t produced = sizeof chunk - zs.avail_out;
    // With maxOutput 20000 a full first chunk of 16384 bytes is kept, and a full second one, 32768
    // in total, is refused before it is copied.
    if (out.size() + produced > maxOutput) {
      inflateEnd(&zs);
      return core::Error{"zlib: output exceeds " + std::to_string(maxOutput) + " bytes", zs.total_in};
    }
    out.insert(out.end(), chunk, chunk + produced);
  }
  std::size_t used = zs.total_in;
  inflateEnd(&zs);
  if (used != data.size()) return core::Error{"zlib: bytes follow the end of the stream", used};
  return out;
}

}  // namespace platform::codec
