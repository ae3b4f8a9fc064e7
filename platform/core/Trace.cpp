/*
 * Hands each line to the installed sink or, with none set, to stderr; a separate flag filters
 * debug lines before they take that path.
 */
#include "platform/core/Trace.h"

#include <atomic>
#include <cstdio>
#include <utility>

namespace platform::core {
namespace {
TraceSink& Sink() {
  static TraceSink sink;
  return sink;
}
// Read from the loader's and the sound device's threads too.
std::atomic<bool>& DebugOn() {
  static std::atomic<bool> on{false};
  return on;
}
}  // namespace

void Trace(std::string_view line) {
  if (Sink()) {
    Sink()(line);
    return;
  }
  // A string_view need not end in a zero byte, so its length is passed as the precision.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void TraceDebug(std::string_view line) {
  // Relaxed order is enough, as the flag publishes no other data.
  if (DebugOn().load(std::memory_order_relaxed)) Trace(line);
}

void SetDebugTrace(bool on) { DebugOn().store(on, std::memory_order_relaxed); }

bool DebugTraceOn() { return DebugOn().load(std::memory_order_relaxed); }

void SetTraceSink(TraceSink sink) { Sink() = std::move(sink); }

}  // namespace platform::core
