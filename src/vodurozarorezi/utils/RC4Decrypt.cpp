// The configuration file's cipher.
#include "vodurozarorezi/utils/RC4Decrypt.h"

#include "platform/codec/Hex.h"
#include "platform/codec/Rc4.h"

namespace vodurozarorezi::utils {

platform::core::Result<std::string> RC4Decrypt::decrypt(std::string_view encryptedText, std::string_view key) {
  // The key is checked before the text, so a bad key is reported even when the digits are bad too.
  if (key.empty() || key.size() > 256) return platform::core::Error{"rc4: the key needs 1 to 256 bytes", 0};
  auto bytes = platform::codec::Hex::Decode(encryptedText, true);
  if (!bytes) return bytes.Error();
  // RC4's state advances with every byte, so each call needs a fresh cipher to start at the
  // beginning of the key stream.
  platform::codec::Rc4 cipher(key);
  const platform::codec::ByteArray plain = cipher.Process(bytes.Value());
  return std::string(plain.begin(), plain.end());
}

}  // namespace vodurozarorezi::utils
