// URL-encoded lists.
#include "server/backoffice/FormReader.h"

#include <optional>

namespace server::backoffice {
namespace {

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
      const int high = k + 1 < text.size() ? HexDigit(text[k + 1]) : -1;
      const int low = k + 2 < text.size() ? HexDigit(text[k + 2]) : -1;
      if (high < 0 || low < 0) return std::nullopt;
      c = static_cast<char>(high * 16 + low);
      k += 2;
    }
    if (out.size() == limit) return std::nullopt;
    out.push_back(c);
  }
  return out;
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
    if (pair.empty()) continue;
    if (++count > MAX_FIELDS) return Error{"form: more than " + std::to_string(MAX_FIELDS) + " fields", pairAt};
    const auto equals = pair.find('=');
    auto name = Decoded(pair.substr(0, equals), MAX_NAME);
    auto value = Decoded(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1), MAX_VALUE);
    if (!name || name->empty()) return Error{"form: a name that is empty, too long or badly escaped", pairAt};
    if (!value) return Error{"form: a value that is too long or badly escaped", pairAt};
    fields.emplace(std::move(*name), std::move(*value));
  }
  return fields;
}

}  // namespace server::backoffice
