// One SQL value as the servers' stores pass it: null, a whole number, a real, a text or bytes.
// BytesRef passes bytes that the caller keeps alive for the statement, without a copy (a 1 MiB
// save goes to the store as the request holds it); rows never hold one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace server::storage {

struct Bytes {
  std::vector<std::uint8_t> data;
  bool operator==(const Bytes&) const = default;
};

struct BytesRef {
  std::span<const std::uint8_t> data;
};

using Value = std::variant<std::monostate, std::int64_t, double, std::string, Bytes, BytesRef>;

}  // namespace server::storage
