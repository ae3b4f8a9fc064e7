/*
 * Percent-encodes bytes one at a time; the form encoder passes names and values through the
 * component encoder, so the "&" and "=" it adds itself stay unescaped.
 */
#include "platform/net/UrlEncoding.h"

namespace platform::net {
namespace {
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}
}  // namespace

std::string UrlEncoding::EncodeComponent(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Where char is signed, byte 0xE9 would be negative and index before kHex; unsigned, it gives
    // "%E9".
    auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return out;
}

std::string UrlEncoding::EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // Even an empty pair adds "=", so out is empty only before the first pair.
    if (!out.empty()) out.push_back('&');
    out += EncodeComponent(name);
    out.push_back('=');
    out += EncodeComponent(value);
  }
  return out;
}

}  // namespace platform::net
