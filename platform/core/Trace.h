// Diagnostic text for developers: plain lines on stderr, never shown to the player. Two levels:
// Trace lines are always written; TraceDebug lines (what a developer chasing one thing wants,
// and what a normal run should not print) only while debug tracing is on, which it is not by
// default.
#pragma once

#include <functional>
#include <string_view>

namespace platform::core {

using TraceSink = std::function<void(std::string_view line)>;

// Writes one line. By convention the line starts with the area's prefix ("display: ...").
void Trace(std::string_view line);
// Writes one line only while debug tracing is on; same prefix convention.
void TraceDebug(std::string_view line);

// Debug tracing on or off (off at start).
void SetDebugTrace(bool on);
bool DebugTraceOn();

// Replaces where trace lines go (tests capture them); an empty sink restores stderr.
void SetTraceSink(TraceSink sink);

}  // namespace platform::core
