// Request value checks.
#include "server/backoffice/Fields.h"

#include <charconv>
#include <cmath>

namespace server::backoffice {

// Checks request values without changing them and gives back an empty result, or false for an id,
// on a value that does not fit. The number readers accept a text only when the parse uses all of
// it.
bool Fields::IsUserId(std::string_view text) {
  if (text.empty() || text.size() > MAX_ID) return false;
  for (char c : text) {
    const bool ok =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::string> Fields::Text(const std::string& text, std::size_t maxBytes) {
  if (text.size() > maxBytes) return std::nullopt;
  // Read as unsigned, so the bytes of non-ASCII UTF-8 characters, 0x80 and up, are not taken for
  // control characters.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return std::nullopt;
  return text;
}

std::optional<std::int64_t> Fields::Whole(std::string_view text, std::int64_t low, std::int64_t high) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // For "12a" from_chars reads 12 and stops at the a, so end falls short and the text is refused.
  // Leading blanks and a plus sign fail too.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::optional<double> Fields::Real(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan", which isfinite turns away.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<bool> Fields::Flag(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

}  // namespace server::backoffice
