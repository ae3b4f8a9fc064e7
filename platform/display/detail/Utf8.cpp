// Internal: a strict UTF-8 decoder.
#include "platform/display/detail/Utf8.h"

namespace platform::display::detail {

// Decodes UTF-8 strictly: the lead byte gives the sequence length and each continuation byte adds
// six bits. A sequence that fails yields U+FFFD for its first byte only, and decoding resumes at
// the very next byte.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits: for C3 A9, 0xC3 & 0x1F is 3, and adding 0x29
    // gives 0xE9.
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= text.size()) {
        ok = false;
        break;
      }
      auto c = static_cast<unsigned char>(text[i + k]);
      if ((c >> 6) != 2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past Unicode's end: C0 80 would decode to 0,
    // below the two-byte minimum 0x80.
    if (!ok || cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

}  // namespace platform::display::detail
