// The scripted local notifications keep the schedule by id, as the platform does.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/services/fakes/FakeLocalNotifications.h"

using namespace platform::services;
using fakes::Call;

// Scheduling id 10 twice replaces the first notification, and cancelling id 2 removes the other,
// so one is left. The script still counts all three Schedule calls, because it keeps the history
// and not the current state.
TEST(FakeLocalNotifications, KeepsOneNotificationPerId) {
  services_test::ServiceClock clock;
  fakes::FakeLocalNotifications notifications(clock.queue);
  notifications.Schedule({10, 100, "Gift", "Ready", 1});
  notifications.Schedule({10, 200, "Gift", "Ready again", 1});
  notifications.Schedule({2, 300, "Come back", "", 1});
  notifications.Cancel(2);
  ASSERT_EQ(notifications.scheduled.size(), 1u);
  EXPECT_EQ(notifications.scheduled.at(10).message, "Ready again");
  EXPECT_EQ(notifications.script.CountOf("Schedule"), 3u);
  EXPECT_EQ(notifications.script.CallsOf("Cancel")[0].args[0], "2");
}
