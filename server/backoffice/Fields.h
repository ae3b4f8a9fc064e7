// Checks of the values a request carries: ids, bounded texts and strict numbers. Each gives
// nothing for a value it does not accept, and the call then answers 400.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server::backoffice {

class Fields {
 public:
  static constexpr std::size_t MAX_ID = 64;

  // User ids: 1 to MAX_ID letters, digits, ".", "_" or "-".
  static bool IsUserId(std::string_view text);
  // The text when it has at most maxBytes bytes and no control characters.
  static std::optional<std::string> Text(const std::string& text, std::size_t maxBytes);
  // A whole number written in full, within [low, high].
  static std::optional<std::int64_t> Whole(std::string_view text, std::int64_t low, std::int64_t high);
  // A finite real written in full.
  static std::optional<double> Real(std::string_view text);
  // "true" or "false".
  static std::optional<bool> Flag(std::string_view text);
};

}  // namespace server::backoffice
