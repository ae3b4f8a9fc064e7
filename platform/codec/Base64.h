// Base64 with the standard alphabet of RFC 4648 and "=" padding.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/codec/ByteArray.h"
#include "platform/core/Result.h"

namespace platform::codec {

class Base64 {
 public:
  static std::string Encode(std::span<const std::uint8_t> bytes);
  // Strict: padded groups of four, nothing outside the alphabet; errors carry their position.
  static core::Result<ByteArray> Decode(std::string_view text);
  // Stops at the first character outside the alphabet, or at "=", and returns what came before.
  static ByteArray DecodePrefix(std::string_view text);
};

}  // namespace platform::codec
