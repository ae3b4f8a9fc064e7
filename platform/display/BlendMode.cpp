// Names of the blend modes.
#include "platform/display/BlendMode.h"

#include <array>
#include <utility>

namespace platform::display {
namespace {
// Translates blend modes to their text names and back by scanning one table in both directions, so
// a new mode needs a row here and a larger array size. Names must match exactly, including case.
constexpr std::array<std::pair<BlendMode, std::string_view>, 7> NAMES{{{BlendMode::Auto, "auto"},
                                                                       {BlendMode::Normal, "normal"},
                                                                       {BlendMode::None, "none"},
                                                                       {BlendMode::Add, "add"},
                                                                       {BlendMode::Multiply, "multiply"},
                                                                       {BlendMode::Screen, "screen"},
                                                                       {BlendMode::Erase, "erase"}}};
}

std::string_view BlendModeName(BlendMode mode) {
  for (const auto& [m, n] : NAMES)
    if (m == mode) return n;
  // A value without a row still gets a name that ParseBlendMode accepts.
  return "auto";
}

std::optional<BlendMode> ParseBlendMode(std::string_view name) {
  for (const auto& [m, n] : NAMES)
    if (n == name) return m;
  // Empty rather than Auto, so a caller can tell an unknown name from "auto".
  return std::nullopt;
}

}  // namespace platform::display
