// Signing and checking of subject tokens with HMAC-SHA256 (OpenSSL).
#include "platform/codec/SignedToken.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/codec/Base64.h"
#include "platform/codec/Hex.h"

namespace platform::codec {
namespace {

// Whole milliseconds up to the year 2286: far beyond any expiry, and exact in a double.
constexpr std::int64_t MAX_EXPIRY_MS = 9999999999999;

// Signs and checks tokens whose MAC covers the exact text before the last dot. Sign builds that
// text with SignedPart and appends the hex digest from Mac; Verify cuts the token at the last dot,
// recomputes the digest, and reads the expiry and subject only once it matches. Sign throws on bad
// arguments, while Verify returns its refusals as errors at offset 0.
std::string Mac(std::string_view signedPart, std::string_view key) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size(), mac, &length);
  return Hex::Encode(std::span<const std::uint8_t>(mac, length));
}

// Neither Base64 text nor a decimal number contains a dot, so the separators stay unambiguous.
std::string SignedPart(std::string_view subject, std::int64_t expiry) {
  std::vector<std::uint8_t> bytes(subject.begin(), subject.end());
  return Base64::Encode(bytes) + "." + std::to_string(expiry);
}

core::Error Refused(const std::string& why) { return core::Error{"token: " + why, 0}; }

}  // namespace

std::string SignedToken::Sign(std::string_view subject, double expiresAtMs, std::string_view key) {
  if (subject.empty() || subject.size() > MAX_SUBJECT_LENGTH) throw std::logic_error("token: subject length");
  if (key.empty()) throw std::logic_error("token: empty key");
  // Clamping comes before the cast because converting a double outside the integer's range is
  // undefined: 1500.9 becomes 1500, -5 becomes 0 and infinity becomes MAX_EXPIRY_MS.
  const auto expiry = static_cast<std::int64_t>(std::clamp(std::floor(expiresAtMs), 0.0, double(MAX_EXPIRY_MS)));
  const std::string part = SignedPart(subject, expiry);
  return part + "." + Mac(part, key);
}

core::Result<SignedToken::Claims> SignedToken::Verify(std::string_view token, std::string_view key, double nowMs) {
  if (key.empty()) return Refused("no key");
  if (token.empty() || token.size() > MAX_TOKEN_LENGTH) return Refused("length");
  const auto lastDot = token.rfind('.');
  if (lastDot == std::string_view::npos) return Refused("form");
  const std::string_view part = token.substr(0, lastDot);
  const std::string_view mac = token.substr(lastDot + 1);
  const std::string expected = Mac(part, key);
  // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
  // sides. Encode writes lower-case digits, so an upper-case digest is refused.
  if (mac.size() != expected.size() || CRYPTO_memcmp(mac.data(), expected.data(), expected.size()) != 0)
    return Refused("signature");
  const auto dot = part.find('.');
  if (dot == std::string_view::npos) return Refused("form");
  std::int64_t expiry = 0;
  const std::string_view expiryText = part.substr(dot + 1);
  auto [end, error] = std::from_chars(expiryText.data(), expiryText.data() + expiryText.size(), expiry);
  // The number must fill the whole field, so "123x" is refused; from_chars accepts a minus sign,
  // hence the test for negative values.
  if (error != std::errc() || end != expiryText.data() + expiryText.size() || expiry < 0 || expiry > MAX_EXPIRY_MS)
    return Refused("expiry");
  // The expiry moment itself is already too late: an expiry of 1000 is refused when nowMs is 1000.
  if (static_cast<double>(expiry) <= nowMs) return Refused("expired");
  auto subject = Base64::Decode(part.substr(0, dot));
  if (!subject || subject.Value().empty() || subject.Value().size() > MAX_SUBJECT_LENGTH) return Refused("subject");
  return Claims{std::string(subject.Value().begin(), subject.Value().end()), static_cast<double>(expiry)};
}

}  // namespace platform::codec
