// Short-lived tokens by which an outside service vouches for a subject (a user id) to another
// service that shares its key: "<subject in base64>.<expiry, ms since the epoch>.<HMAC-SHA256 in
// hex>". The key never travels; the token is only as secret as what it grants.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace platform::codec {

class SignedToken {
 public:
  static constexpr std::size_t MAX_TOKEN_LENGTH = 1024;
  static constexpr std::size_t MAX_SUBJECT_LENGTH = 256;

  struct Claims {
    std::string subject;
    double expiresAtMs = 0;
  };

  // The subject must be 1 to MAX_SUBJECT_LENGTH bytes and the key not empty (programming errors).
  static std::string Sign(std::string_view subject, double expiresAtMs, std::string_view key);
  // The claims of a token that is well formed, was signed with the key and has not expired at
  // nowMs. Any other token is an error; the signature is compared in constant time.
  static core::Result<Claims> Verify(std::string_view token, std::string_view key, double nowMs);
};

}  // namespace platform::codec
