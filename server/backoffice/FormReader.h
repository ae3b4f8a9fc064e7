// Bounded reading of URL-encoded name=value lists (query strings and form bodies): at most
// MAX_FIELDS pairs, names of at most MAX_NAME bytes, values of at most MAX_VALUE bytes after
// decoding; "+" is a blank and "%XX" a byte. Names and values must decode to well-formed UTF-8
// without NUL. Anything past a limit, a bad escape or a value that is no text makes the whole
// text unreadable.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace server::backoffice {

class FormReader {
 public:
  static constexpr std::size_t MAX_FIELDS = 32;
  static constexpr std::size_t MAX_NAME = 64;
  static constexpr std::size_t MAX_VALUE = 16 * 1024;

  // A repeated name keeps its first value. The error stands at the pair that does not read.
  static platform::core::Result<std::map<std::string, std::string>> Parse(std::string_view text);
};

}  // namespace server::backoffice
