// Hexadecimal text, two digits per byte.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/codec/ByteArray.h"
#include "platform/core/Result.h"

namespace platform::codec {

class Hex {
 public:
  // Lower-case digits.
  static std::string Encode(std::span<const std::uint8_t> bytes);
  // Either case; with skipWhitespace, blanks and line breaks between digits are ignored.
  // Any other character, or an odd number of digits, is an error at its position.
  static core::Result<ByteArray> Decode(std::string_view text, bool skipWhitespace = false);
};

}  // namespace platform::codec
