// zlib streams (RFC 1950: deflate with the two-byte header and the Adler-32 trailer).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/codec/ByteArray.h"
#include "platform/core/Result.h"

namespace platform::codec {

class Zlib {
 public:
  static ByteArray Compress(std::span<const std::uint8_t> data, int level = 6);
  // Inflates one whole stream; output beyond maxOutput, a damaged stream, a bad checksum, a
  // stream that ends early or bytes after its end are errors.
  static core::Result<ByteArray> Uncompress(std::span<const std::uint8_t> data, std::size_t maxOutput);
};

}  // namespace platform::codec
