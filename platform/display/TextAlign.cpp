// Names of the text alignments.
#include "platform/display/TextAlign.h"

namespace platform::display {

// Converts alignments to and from their names. Parsing is an exact, case-sensitive match, so
// "Left" gives nullopt and the caller chooses the fallback.
std::optional<HAlign> ParseHAlign(std::string_view name) {
  if (name == "left") return HAlign::Left;
  if (name == "center") return HAlign::Center;
  if (name == "right") return HAlign::Right;
  return std::nullopt;
}

std::optional<VAlign> ParseVAlign(std::string_view name) {
  if (name == "top") return VAlign::Top;
  if (name == "center") return VAlign::Center;
  if (name == "bottom") return VAlign::Bottom;
  return std::nullopt;
}

// The default branch serves Center and any value outside the enumerators, so a name always comes
// back. The views point at string literals and stay valid.
std::string_view HAlignName(HAlign align) {
  switch (align) {
    case HAlign::Left: return "left";
    case HAlign::Right: return "right";
    default: return "center";
  }
}

std::string_view VAlignName(VAlign align) {
  switch (align) {
    case VAlign::Top: return "top";
    case VAlign::Bottom: return "bottom";
    default: return "center";
  }
}

}  // namespace platform::display
