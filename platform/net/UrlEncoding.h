// Percent-encoding of URL query values and form bodies (application/x-www-form-urlencoded).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net {

class UrlEncoding {
 public:
  // Every byte except the unreserved ones (letters, digits, "-._~") becomes %XX.
  static std::string EncodeComponent(std::string_view text);
  // name=value pairs joined by "&", each name and value encoded as a component.
  static std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);
};

}  // namespace platform::net
