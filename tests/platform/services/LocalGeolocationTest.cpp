// Local geolocation: the fixed position at the requested interval, and permission changes.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/services/local/LocalGeolocation.h"

using namespace platform::services;
using local::LocalGeolocation;

TEST(LocalGeolocation, SendsTheSetPositionEveryInterval) {
  services_test::ServiceClock clock;
  // The settings are, in order: supported, denied, and the fixed position. Each of the three tests
  // varies one of the two flags.
  LocalGeolocation geo({true, false, {4.89, 52.37}}, clock.queue);
  services_test::EventLog log;
  log.Listen(geo, {GeolocationEvent::UPDATE});
  geo.RequestUpdates(1000);
  // The first update comes after a full interval, not at the request: nothing at 999 ms, one at
  // 1000 and the second at 2000.
  clock.Step(999);
  EXPECT_TRUE(log.Events().empty());
  clock.Step(1);
  clock.Step(1000);
  ASSERT_EQ(log.Events().size(), 2u);
  EXPECT_EQ(log.ParamsAt<GeoPosition>(1), (GeoPosition{4.89, 52.37}));
  // An interval of 0 stops the updates, so five more seconds add none to the two already logged.
  geo.RequestUpdates(0);
  clock.Step(5000);
  EXPECT_EQ(log.Events().size(), 2u);
}

TEST(LocalGeolocation, DeniedSendsNoPositionsUntilAllowed) {
  services_test::ServiceClock clock;
  LocalGeolocation geo({true, true, {1, 2}}, clock.queue);
  services_test::EventLog log;
  log.Listen(geo, {GeolocationEvent::UPDATE, GeolocationEvent::PERMISSION_CHANGED});
  EXPECT_TRUE(geo.IsDenied());
  // The request is remembered while permission is denied. Once SetDenied(false) is called, updates
  // begin without another RequestUpdates.
  geo.RequestUpdates(1000);
  clock.Step(3000);
  EXPECT_TRUE(log.Events().empty());
  geo.SetDenied(false);
  clock.Step(0);
  ASSERT_EQ(log.Types(), (std::vector<std::string>{GeolocationEvent::PERMISSION_CHANGED}));
  // The event carries the new denied state, so false means that positions are now allowed.
  EXPECT_FALSE(log.ParamsAt<bool>(0));
  clock.Step(1000);
  EXPECT_EQ(log.Types().back(), GeolocationEvent::UPDATE);
}

TEST(LocalGeolocation, UnsupportedWhenTheSettingSaysSo) {
  services_test::ServiceClock clock;
  LocalGeolocation geo({false, false, {1, 2}}, clock.queue);
  EXPECT_FALSE(geo.IsSupported());
  services_test::EventLog log;
  log.Listen(geo, {GeolocationEvent::UPDATE});
  // At this interval a supported service would have sent ten updates in the second that follows.
  geo.RequestUpdates(100);
  clock.Step(1000);
  EXPECT_TRUE(log.Events().empty());
}
