// Base64 text of bytes (RFC 4648 alphabet, "=" padding); decoding stops at the first character
// outside the alphabet, or at "=", and gives the bytes decoded so far.
#pragma once

#include <string>

#include "platform/codec/ByteArray.h"

namespace vodurozarorezi::utils {

class Base64 {
 public:
  static std::string encode(const platform::codec::ByteArray& bytes);
  static platform::codec::ByteArray decode(const std::string& text);
};

}  // namespace vodurozarorezi::utils
