// The two trace levels: plain lines always reach the sink, debug lines only while debug tracing
// is on, which it is not at start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Trace.h"

namespace platform::core {
namespace {

TEST(TraceTest, DebugLinesReachTheSinkOnlyWhileDebugTracingIsOn) {
  std::vector<std::string> lines;
  SetTraceSink([&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_FALSE(DebugTraceOn()) << "off by default";
  Trace("core: always");
  TraceDebug("core: hidden");
  SetDebugTrace(true);
  TraceDebug("core: shown");
  Trace("core: always again");
  SetDebugTrace(false);
  TraceDebug("core: hidden again");
  SetTraceSink(nullptr);
  EXPECT_EQ(lines, (std::vector<std::string>{"core: always", "core: shown", "core: always again"}));
}

}  // namespace
}  // namespace platform::core
