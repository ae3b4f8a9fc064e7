// Hexadecimal text encode and decode.
#include "platform/codec/Hex.h"

namespace platform::codec {
namespace {
// Converts bytes to lowercase hexadecimal digits and back, accepting either case when decoding.
// Decode pairs digits through a small state held in `high`, and gives up with an error at the
// first character it cannot use.
int Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::string Hex::Encode(std::span<const std::uint8_t> bytes) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (auto b : bytes) {
    out.push_back(DIGITS[b >> 4]);
    out.push_back(DIGITS[b & 15]);
  }
  return out;
}

core::Result<ByteArray> Hex::Decode(std::string_view text, bool skipWhitespace) {
  ByteArray out;
  out.reserve(text.size() / 2);
  // -1 means no digit is waiting. Blanks leave it alone, so with skipping on "4 a" still gives 4
  // << 4 | 10 = 74.
  int high = -1;
  std::size_t highAt = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (skipWhitespace && IsBlank(text[k])) continue;
    int d = Digit(text[k]);
    if (d < 0) return core::Error{"hex: '" + std::string(1, text[k]) + "' is not a hexadecimal digit", k};
    if (high < 0) {
      high = d;
      highAt = k;
    } else {
      out.push_back(static_cast<std::uint8_t>(high << 4 | d));
      high = -1;
    }
  }
  // A digit without a partner is reported at its own place: "abc" fails at 2, even if blanks
  // follow.
  if (high >= 0) return core::Error{"hex: odd number of digits", highAt};
  return out;
}

}  // namespace platform::codec
