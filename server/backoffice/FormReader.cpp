// URL-encoded lists.
#include "server/backoffice/FormReader.h"

#include <optional>

namespace server::backoffice {
namespace {

// Splits a URL-encoded list at each "&", decodes the name and value of each pair, and checks the
// decoded bytes as UTF-8 before they enter the map. Decoding comes first because escapes can
// produce bytes that the raw text does not show. The first pair that fails ends the parse with an
// error at its offset.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> Decoded(std::string_view text, std::size_t limit) {
  std::string out;
  for (std::size_t k = 0; k < text.size(); ++k) {
    char c = text[k];
    if (c == '+') {
      c = ' ';
    } else if (c == '%') {
      // A digit past the end counts as -1, so a text ending in "%" or "%4" is refused without
      // reading beyond it.
      const int high = k + 1 < text.size() ? HexDigit(text[k + 1]) : -1;
      const int low = k + 2 < text.size() ? HexDigit(text[k + 2]) : -1;
      if (high < 0 || low < 0) return std::nullopt;
      c = static_cast<char>(high * 16 + low);
      k += 2;
    }
    // The limit counts decoded bytes: "%41" uses one, not three. Checking before the append lets a
    // text of exactly the limit through.
    if (out.size() == limit) return std::nullopt;
    out.push_back(c);
  }
  return out;
}

// Well-formed UTF-8 without NUL: no stray continuation byte, no overlong form, no surrogate,
// nothing above U+10FFFF. Both stores then keep the text as it came (PostgreSQL refuses the
// rest and cuts a text at a NUL; SQLite would keep bytes that the JSON replies alter).
bool IsText(std::string_view text) {
  for (std::size_t k = 0; k < text.size();) {
    const auto lead = static_cast<unsigned char>(text[k]);
    if (lead == 0) return false;
    if (lead < 0x80) {
      ++k;
      continue;
    }
    std::size_t extra = 0;
    char32_t cp = 0, lowest = 0;
    // The lead byte tells how many bytes follow and gives the top bits. C3 A9 starts with 3, and
    // (3 << 6) | 0x29 makes U+00E9.
    if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07, lowest = 0x10000;
    } else {
      return false;
    }
    // k + extra is the index of the character's last byte, so a character cut off at the end is
    // refused before the loop reads it.
    if (k + extra >= text.size()) return false;
    for (std::size_t n = 1; n <= extra; ++n) {
      const auto next = static_cast<unsigned char>(text[k + n]);
      if ((next & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (next & 0x3F);
    }
    // lowest catches overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
    if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    k += extra + 1;
  }
  return true;
}

}  // namespace

platform::core::Result<std::map<std::string, std::string>> FormReader::Parse(std::string_view text) {
  using platform::core::Error;
  std::map<std::string, std::string> fields;
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto amp = text.find('&', at);
    const std::size_t pairAt = at;
    const std::string_view pair = text.substr(at, amp == std::string_view::npos ? std::string_view::npos : amp - at);
    at = amp == std::string_view::npos ? text.size() : amp + 1;
    // Empty pairs, as in "a=1&&b=2", are passed over and do not count towards MAX_FIELDS; repeated
    // names do count.
    if (pair.empty()) continue;
    if (++count > MAX_FIELDS) return Error{"form: more than " + std::to_string(MAX_FIELDS) + " fields", pairAt};
    const auto equals = pair.find('=');
    // Without "=" the whole pair is the name and the value is empty.
    auto name = Decoded(pair.substr(0, equals), MAX_NAME);
    auto value = Decoded(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1), MAX_VALUE);
    if (!name || name->empty()) return Error{"form: a name that is empty, too long or badly escaped", pairAt};
    if (!value) return Error{"form: a value that is too long or badly escaped", pairAt};
    if (!IsText(*name) || !IsText(*value)) return Error{"form: a name or value that is no UTF-8 text", pairAt};
    // emplace leaves an existing entry alone, which is how the first value of a repeated name
    // stays.
    fields.emplace(std::move(*name), std::move(*value));
  }
  return fields;
}

}  // namespace server::backoffice
