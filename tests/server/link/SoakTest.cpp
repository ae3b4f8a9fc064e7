// A short run of the soak: the long one (300 rooms, 60 s) is the soak program under bench/.
#include <gtest/gtest.h>

#include "LinkSoak.h"

namespace server_link_test {
namespace {

TEST(SoakTest, RoomsRelayOnlyTheirOwnFramesThroughMalformedOnes) {
  soak::Options options;
  options.rooms = 20;
  options.duration = std::chrono::milliseconds(2000);
  options.malformedOneIn = 10;
  const soak::Result r = soak::RunSoak(options);
  ASSERT_TRUE(r.allJoined);
  EXPECT_GT(r.sent, 600u);
  EXPECT_GT(r.malformedSent, 0u);
  EXPECT_EQ(r.delivered, r.sent);
  EXPECT_EQ(r.crossed, 0u);
  EXPECT_TRUE(r.serverUp);
}

}  // namespace
}  // namespace server_link_test
