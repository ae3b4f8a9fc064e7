// How an object's premultiplied colour combines with what is below it.
#pragma once

#include <optional>
#include <string_view>

namespace platform::display {

enum class BlendMode {
  Auto,  // inherits the parent's mode (normal at the top)
  Normal,
  None,  // opaque: replaces the colour below
  Add,
  Multiply,
  Screen,
  Erase,  // cuts the object's alpha out of what is below
};

std::string_view BlendModeName(BlendMode mode);
// "auto", "normal", "none", "add", "multiply", "screen", "erase".
std::optional<BlendMode> ParseBlendMode(std::string_view name);

}  // namespace platform::display
