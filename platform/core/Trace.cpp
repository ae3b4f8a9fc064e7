#include "platform/core/Trace.h"

#include <cstdio>
#include <utility>

namespace platform::core {
namespace {
TraceSink& Sink() {
  static TraceSink sink;
  return sink;
}
}  // namespace

void Trace(std::string_view line) {
  if (Sink()) {
    Sink()(line);
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void SetTraceSink(TraceSink sink) { Sink() = std::move(sink); }

}  // namespace platform::core
