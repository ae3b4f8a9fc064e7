// Base64 over the codec's implementation.
#include "vodurozarorezi/utils/Base64.h"

#include "platform/codec/Base64.h"

namespace vodurozarorezi::utils {

// Forwards to the codec's Base64; decoding uses its prefix variant, so text with a foreign
// character yields a shorter result.
std::string Base64::encode(const platform::codec::ByteArray& bytes) { return platform::codec::Base64::Encode(bytes); }

platform::codec::ByteArray Base64::decode(const std::string& text) {
  return platform::codec::Base64::DecodePrefix(text);
}

}  // namespace vodurozarorezi::utils
