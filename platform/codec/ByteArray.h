// Raw bytes as the codecs take and give them.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::codec {

using ByteArray = std::vector<std::uint8_t>;

}  // namespace platform::codec
