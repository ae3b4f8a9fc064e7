// Horizontal and vertical alignment of text in its box.
#pragma once

#include <optional>
#include <string_view>

namespace platform::display {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// "left", "center", "right" / "top", "center", "bottom".
std::optional<HAlign> ParseHAlign(std::string_view name);
std::optional<VAlign> ParseVAlign(std::string_view name);
std::string_view HAlignName(HAlign align);
std::string_view VAlignName(VAlign align);

}  // namespace platform::display
