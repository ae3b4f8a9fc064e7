// Escaping of the inbox fields through UTF-16 units.
#include "vodurozarorezi/socketwire/TextEscape.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace vodurozarorezi::socketwire {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
constexpr char HEX[] = "0123456789ABCDEF";

// One code point from the UTF-8 at `i`, moving `i` past it.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  // `i` must be inside the text. At least one byte is consumed on each call, even an invalid one,
  // so the loops of the callers come to an end.
  const auto lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    // A continuation byte without a lead (80 to BF), or F8 and above.
    return REPLACEMENT;
  }
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed and is read as a new lead next time: C3 41 gives U+FFFD
    // and then "A".
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return REPLACEMENT;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  // The smallest code point for each count of continuation bytes. It refuses overlong forms: C0 BB
  // would decode to 3B, a ";", but that is below 0x80.
  static constexpr char32_t MIN[] = {0, 0x80, 0x800, 0x10000};
  if (cp < MIN[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return REPLACEMENT;
  return cp;
}

// Expects a valid code point; FromUnits replaces lone surrogates before calling. U+20AC, for
// example, becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool Unreserved(char32_t c) {
  // Zero is excluded because strchr also finds the terminating null. Callers must pass values
  // below 256, as Escape does: the cast to char would cut 0x12A down to "*".
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         (c != 0 && std::strchr("@*_+-./", static_cast<char>(c)) != nullptr);
}

void AppendUnit(std::string& out, char16_t unit) {
  out += "%u";
  // Exactly four digits, highest first, padded with zeros, because Unescape reads exactly four.
  for (int shift = 12; shift >= 0; shift -= 4) out += HEX[(unit >> shift) & 0xF];
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of `count` hexadecimal digits at `at`, or -1.
int HexAt(std::string_view s, std::size_t at, int count) {
  // The length is tested first, so an escape cut off by the end of the text gives -1 and nothing
  // is read past it.
  if (at + count > s.size()) return -1;
  int value = 0;
  for (int k = 0; k < count; ++k) {
    const int digit = HexValue(s[at + k]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

// UTF-16 units back to UTF-8, pairing surrogates.
std::string FromUnits(const std::vector<char16_t>& units) {
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      // Joins the two ten-bit halves: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = U+1F600. The
      // low half is then skipped.
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      AppendUtf8(out, REPLACEMENT);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

}  // namespace

std::string TextEscape::Escape(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, i);
    // The escape holds the code point, not its UTF-8 bytes: ";" becomes "%3B" and U+00E9 becomes
    // "%E9".
    if (cp < 256) {
      if (Unreserved(cp)) {
        out += static_cast<char>(cp);
      } else {
        out += '%';
        out += HEX[cp >> 4];
        out += HEX[cp & 0xF];
      }
    } else if (cp < 0x10000) {
      AppendUnit(out, static_cast<char16_t>(cp));
    } else {
      // The remaining 20 bits are split into two halves of ten: U+1F600 gives v = 0xF600, written
      // as "%uD83D%uDE00".
      const char32_t v = cp - 0x10000;
      AppendUnit(out, static_cast<char16_t>(0xD800 + (v >> 10)));
      AppendUnit(out, static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    }
  }
  return out;
}

std::string TextEscape::Unescape(std::string_view escaped) {
  // Collected as UTF-16 units first, because the two halves of a pair arrive as separate "%u"
  // escapes and can be joined only once both are read.
  std::vector<char16_t> units;
  units.reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size();) {
    if (escaped[i] == '%') {
      // The "u" form is tried first. When it is cut short or has a bad digit, the two-digit form
      // below fails too, since "u" is no hex digit, and the "%" stays as text.
      if (const int unit = i + 1 < escaped.size() && escaped[i + 1] == 'u' ? HexAt(escaped, i + 2, 4) : -1; unit >= 0) {
        units.push_back(static_cast<char16_t>(unit));
        i += 6;
        continue;
      }
      // The value is a character from 0 to 255, not a UTF-8 byte, so "%C3%A9" gives two
      // characters.
      if (const int byte = HexAt(escaped, i + 1, 2); byte >= 0) {
        units.push_back(static_cast<char16_t>(byte));
        i += 3;
        continue;
      }
    }
    const char32_t cp = NextCodePoint(escaped, i);
    if (cp < 0x10000) {
      units.push_back(static_cast<char16_t>(cp));
    } else {
      // Split into a pair like the escaped ones, so FromUnits handles both alike.
      units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
  }
  return FromUnits(units);
}

}  // namespace vodurozarorezi::socketwire
