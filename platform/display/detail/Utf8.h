// Internal: UTF-8 text to code points (malformed bytes become U+FFFD).
#pragma once

#include <string_view>
#include <vector>

namespace platform::display::detail {

std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace platform::display::detail
