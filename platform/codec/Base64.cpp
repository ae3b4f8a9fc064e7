// Base64 encode and decode.
#include "platform/codec/Base64.h"

namespace platform::codec {
namespace {
// Converts between bytes and text by regrouping 8-bit bytes into 6-bit values and back. Both
// decoders share DecodeRun, which stops at the first character that is not in the alphabet; Decode
// then insists that the rest is valid padding, while DecodePrefix ignores it.
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Decodes the leading run of alphabet characters; returns how many characters it took.
std::size_t DecodeRun(std::string_view text, ByteArray& out) {
  std::uint32_t acc = 0;
  int bits = 0;
  std::size_t k = 0;
  for (; k < text.size(); ++k) {
    int v = Sextet(text[k]);
    if (v < 0) break;
    // At most 6 bits are pending before a character is added, so the 24-bit mask loses nothing
    // needed. For "TW", 19 << 6 | 22 = 1238 holds 12 bits; 1238 >> 4 gives 77, the letter M, and 4
    // bits stay pending.
    acc = (acc << 6 | static_cast<std::uint32_t>(v)) & 0xFFFFFF;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>(acc >> bits));
    }
  }
  return k;
}
}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t k = 0; k < bytes.size(); k += 3) {
    std::uint32_t n = static_cast<std::uint32_t>(bytes[k]) << 16;
    if (k + 1 < bytes.size()) n |= static_cast<std::uint32_t>(bytes[k + 1]) << 8;
    if (k + 2 < bytes.size()) n |= bytes[k + 2];
    out.push_back(ALPHABET[n >> 18 & 63]);
    out.push_back(ALPHABET[n >> 12 & 63]);
    // Missing input bytes count as zero bits in `n` and show up as "=": the single byte 0x4D
    // becomes "TQ==".
    out.push_back(k + 1 < bytes.size() ? ALPHABET[n >> 6 & 63] : '=');
    out.push_back(k + 2 < bytes.size() ? ALPHABET[n & 63] : '=');
  }
  return out;
}

core::Result<ByteArray> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0) return core::Error{"base64: length is not a multiple of four", text.size()};
  ByteArray out;
  std::size_t run = DecodeRun(text, out);
  // A valid text leaves at most two characters here. One "=" means 18 bits for 2 bytes, leaving 2
  // spare bits; two mean 12 bits for 1 byte, leaving 4. So "TWE=" passes, as E is 4, but "TWF="
  // fails, as F is 5.
  std::size_t pad = text.size() - run;
  if (pad > 2) return core::Error{"base64: '" + std::string(1, text[run]) + "' is outside the alphabet", run};
  for (std::size_t k = run; k < text.size(); ++k)
    if (text[k] != '=') return core::Error{"base64: '" + std::string(1, text[k]) + "' is outside the alphabet", k};
  // The bits left over by padding must be zero, as an encoder writes them.
  if (pad > 0 && run > 0 && (Sextet(text[run - 1]) & (pad == 1 ? 0x3 : 0xF)) != 0)
    return core::Error{"base64: padding bits are not zero", run - 1};
  return out;
}

ByteArray Base64::DecodePrefix(std::string_view text) {
  ByteArray out;
  DecodeRun(text, out);
  return out;
}

}  // namespace platform::codec
