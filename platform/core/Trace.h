// Diagnostic text for developers: plain lines on stderr, no levels, never shown to the player.
#pragma once

#include <functional>
#include <string_view>

namespace platform::core {

using TraceSink = std::function<void(std::string_view line)>;

// Writes one line. By convention the line starts with the area's prefix ("display: ...").
void Trace(std::string_view line);

// Replaces where trace lines go (tests capture them); an empty sink restores stderr.
void SetTraceSink(TraceSink sink);

}  // namespace platform::core
