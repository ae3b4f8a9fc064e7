// The back office's secrets and ids: 256-bit secrets given once at registration and kept only
// as their SHA-256, random room and message ids, and the constant-time comparison of hashes.
#pragma once

#include <string>
#include <string_view>

namespace server::backoffice {

class Credentials {
 public:
  // 64 lower-case hex digits of 32 random bytes.
  static std::string NewSecret();
  // The SHA-256 of a text, in hex.
  static std::string Hash(std::string_view text);
  // Whether the secret's hash is the stored one; the comparison takes the same time wherever
  // the two differ.
  static bool Matches(std::string_view secret, std::string_view storedHash);
  // Random lower-case letters and digits (room ids are 16 of them).
  static std::string NewId(std::size_t length);
};

}  // namespace server::backoffice
