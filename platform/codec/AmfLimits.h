// The bounds of one AMF 3 decode.
#pragma once

#include <cstddef>

namespace platform::codec {

struct AmfLimits {
  // Nested values (objects, arrays, vectors, dictionaries) one value may have.
  std::size_t maxDepth = 128;
  // Estimated bytes one decode may hold: nodes, strings, record copies.
  std::size_t maxAllocation = std::size_t{64} << 20;
};

}  // namespace platform::codec
