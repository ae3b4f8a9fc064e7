// Deciphers the configuration file: hexadecimal text (two digits per byte, white space between
// digits skipped) of RC4-enciphered UTF-8 text. The key is used as the bytes of its text, never
// read as hexadecimal.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace vodurozarorezi::utils {

class RC4Decrypt {
 public:
  // The deciphered text; an error (with the offset of the bad digit) for text that is not
  // hexadecimal, or for a key that is empty or longer than 256 bytes.
  static platform::core::Result<std::string> decrypt(std::string_view encryptedText, std::string_view key);
};

}  // namespace vodurozarorezi::utils
