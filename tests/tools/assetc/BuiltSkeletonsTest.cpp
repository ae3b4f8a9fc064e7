// Every skeleton the build wrote reads with the runtime's own reader, whole and without a trace
// line. (A braced list of one JSON value is an array under one compiler and the value itself
// under another; the compiler's motions once came out as objects that the reader refuses.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Trace.h"
#include "platform/skeleton/SkeletonData.h"
#include "tests/tools/assetc/Paths.h"
#include "tools/assetc/Files.h"
#include "tools/assetc/MotionTemplates.h"

namespace tools::assetc {
namespace {

TEST(BuiltSkeletonsTest, EveryBuiltSkeletonReadsWithoutATrace) {
  std::vector<std::string> traced;
  platform::core::SetTraceSink([&](std::string_view line) { traced.emplace_back(line); });
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(test::AssetsDir()))
    if (entry.path().filename() == "skeleton.json") files.push_back(entry.path());
  ASSERT_NE(std::find(files.begin(), files.end(), test::AssetsDir() / "global" / "skeleton.json"), files.end());
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    auto parsed = platform::skeleton::SkeletonData::Parse(ReadText(file));
    EXPECT_TRUE(parsed) << parsed.Error().message;
  }
  platform::core::SetTraceSink(nullptr);
  EXPECT_TRUE(traced.empty()) << traced.front();
}

TEST(BuiltSkeletonsTest, MotionsOfOneTimelineWriteTheirListsAsArrays) {
  for (const char* kind : {"press", "open", "pulse", "blink", "idle", "spin"}) {
    SCOPED_TRACE(kind);
    const auto animation = ExpandMotion({{"template", kind}, {"bone", "body"}}, "a");
    ASSERT_TRUE(animation.at("bones").is_array()) << animation.dump();
    ASSERT_EQ(animation.at("bones").size(), 1u);
    EXPECT_TRUE(animation.at("bones").at(0).at("frames").is_array());
  }
}

}  // namespace
}  // namespace tools::assetc
