// The scripted analytics records views and events with their arguments.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/services/fakes/FakeAnalytics.h"

using namespace platform::services;
using fakes::Call;

// Call 0 is CreateTracker, so the checks begin at 1. Screen parameters are recorded as name=value
// in order of name, whatever order they were given in. An event without a value still records a
// fourth argument, an empty text.
TEST(FakeAnalytics, RecordsViewsAndEventsWithAndWithoutValue) {
  services_test::ServiceClock clock;
  fakes::FakeAnalytics analytics(clock.queue);
  analytics.CreateTracker("UA-1");
  analytics.SendScreenView("Homescreen", {{"b", "2"}, {"a", "1"}});
  analytics.SendEvent("Shop", "Buy", "Skin", 3);
  analytics.SendEvent("Shop", "Open", "");
  EXPECT_EQ(analytics.script.Calls()[1], (Call{"SendScreenView", {"Homescreen", "a=1", "b=2"}}));
  EXPECT_EQ(analytics.script.Calls()[2], (Call{"SendEvent", {"Shop", "Buy", "Skin", "3"}}));
  EXPECT_EQ(analytics.script.Calls()[3], (Call{"SendEvent", {"Shop", "Open", "", ""}}));
}
