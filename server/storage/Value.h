// One SQL value as the servers' stores pass it: null, a whole number, a real, a text or bytes.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace server::storage {

struct Bytes {
  std::vector<std::uint8_t> data;
  bool operator==(const Bytes&) const = default;
};

using Value = std::variant<std::monostate, std::int64_t, double, std::string, Bytes>;

}  // namespace server::storage
