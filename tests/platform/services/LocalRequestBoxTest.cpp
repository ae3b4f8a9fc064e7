// The request box: ids never reused, requests by recipient, the time in the Graph form.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/services/local/detail/LocalRequestBox.h"
#include "support/services/MemoryServiceStore.h"

using namespace platform::services;

TEST(LocalRequestBox, IdsAreNeverReusedAfterADelete) {
  services_test::ServiceClock clock;
  MemoryServiceStore store;
  local::LocalRequestBox box(store);
  // The id is left empty by the caller; Add assigns it and returns it.
  auto a = box.Add({{}, "1", "2", "m", "t", "join/1", {}});
  auto b = box.Add({{}, "1", "3", "m", "t", "join/2", {}});
  EXPECT_TRUE(box.Remove(b));
  EXPECT_FALSE(box.Remove(b));
  // The deleted request was the newest, which is the telling case: an id worked out from the
  // requests still present would come out as b again.
  auto c = box.Add({{}, "1", "2", "m", "t", "join/3", {}});
  EXPECT_NE(c, b);
  auto forTwo = box.For("2");
  // Requests for one recipient come in the order they were added.
  ASSERT_EQ(forTwo.size(), 2u);
  EXPECT_EQ(forTwo[0].id, a);
  EXPECT_EQ(forTwo[1].data, "join/3");
}

TEST(LocalRequestBox, FormatsTimeInUtc) {
  EXPECT_EQ(local::LocalRequestBox::FormatTime(0), "1970-01-01T00:00:00+00:00");
  // 3723500 ms is 1 hour, 2 minutes, 3 seconds and 500 ms; the half second is dropped, not rounded
  // up.
  EXPECT_EQ(local::LocalRequestBox::FormatTime(1767225600000.0 + 3723500), "2026-01-01T01:02:03+00:00");
}
