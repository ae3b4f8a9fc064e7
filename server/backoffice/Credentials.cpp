// Secrets, hashes and random ids (OpenSSL).
#include "server/backoffice/Credentials.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

#include "platform/codec/Hex.h"

namespace server::backoffice {
namespace {

// Makes secrets and ids from OpenSSL's random bytes and checks a secret by hashing it and
// comparing the hex digests. A failed random draw throws, so no caller goes on with the
// zero-filled buffer.
std::vector<unsigned char> RandomBytes(std::size_t count) {
  std::vector<unsigned char> bytes(count);
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    throw std::runtime_error("backoffice: no random bytes");
  return bytes;
}

}  // namespace

std::string Credentials::NewSecret() {
  const auto bytes = RandomBytes(32);
  return platform::codec::Hex::Encode(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
}

std::string Credentials::Hash(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
  return platform::codec::Hex::Encode(std::span<const std::uint8_t>(digest, length));
}

bool Credentials::Matches(std::string_view secret, std::string_view storedHash) {
  // An empty stored hash matches nothing, so a user without one cannot be signed in with any
  // secret.
  if (secret.empty() || storedHash.empty()) return false;
  const std::string hash = Hash(secret);
  // The sizes are compared first because CRYPTO_memcmp reads hash.size() bytes from both sides and
  // would run past a shorter stored hash.
  return hash.size() == storedHash.size() && CRYPTO_memcmp(hash.data(), storedHash.data(), hash.size()) == 0;
}

std::string Credentials::NewId(std::size_t length) {
  static constexpr char ALPHABET[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string id;
  id.reserve(length);
  // 252 is the largest multiple of 36 below 256: bytes above it are drawn again, so every
  // character is equally likely.
  while (id.size() < length) {
    for (unsigned char byte : RandomBytes(length)) {
      // Byte 251 gives 251 % 36 = 35, the letter z; 252 to 255 are skipped, and the outer loop
      // draws another batch if the id is still short.
      if (byte < 252 && id.size() < length) id.push_back(ALPHABET[byte % 36]);
    }
  }
  return id;
}

}  // namespace server::backoffice
