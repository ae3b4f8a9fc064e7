/*
 * Walks UTF-8 text once, decoding ASCII and two-byte sequences, looking up the capital of each
 * code point and encoding it again. A byte that starts no complete two-byte sequence is copied
 * alone, which carries longer sequences through unchanged.
 */
#include "vodurozarorezi/utils/TextCase.h"

namespace vodurozarorezi::utils {

namespace {

char32_t Upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ, not ÷
  // The capital lies outside Latin-1; subtracting 0x20 would give 0xDF, "ß".
  if (c == 0xFF) return 0x178;                               // ÿ
  if (c >= 0x100 && c <= 0x137 && (c & 1)) return c - 1;     // Latin Extended-A pairs
  // Here the small letters are the even ones: 0x142 (ł) becomes 0x141 (Ł). The pairing flips back
  // at 0x14A.
  if (c >= 0x139 && c <= 0x148 && !(c & 1)) return c - 1;
  if (c >= 0x14A && c <= 0x177 && (c & 1)) return c - 1;
  if (c == 0x17A || c == 0x17C || c == 0x17E) return c - 1;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // а..я
  // This row sits 0x50 above its capitals: 0x451 (ё) becomes 0x401 (Ё).
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;  // ѐ..џ
  return c;
}

void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool Continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

std::string TextCase::ToUpper(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // Only one- and two-byte sequences hold letters that change; the rest is copied.
    if (b < 0x80) {
      out += static_cast<char>(Upper(b));
      ++i;
    } else if ((b & 0xE0) == 0xC0 && i + 1 < text.size() && Continuation(static_cast<unsigned char>(text[i + 1]))) {
      const char32_t c = (static_cast<char32_t>(b & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
      Append(out, c >= 0x80 ? Upper(c) : c);
      i += 2;
    } else {
      out += text[i];
      ++i;
    }
  }
  return out;
}

}  // namespace vodurozarorezi::utils
