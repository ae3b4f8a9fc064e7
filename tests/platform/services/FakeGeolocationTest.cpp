// The scripted geolocation sends the positions and permission changes the test gives.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/services/fakes/FakeGeolocation.h"

using namespace platform::services;

TEST(FakeGeolocation, PositionsAndPermissionChanges) {
  services_test::ServiceClock clock;
  fakes::FakeGeolocation geo(clock.queue);
  services_test::EventLog log;
  log.Listen(geo, {GeolocationEvent::UPDATE, GeolocationEvent::PERMISSION_CHANGED});
  geo.RequestUpdates(1000);
  // The position is sent first but is due at 500 ms, the denial at 100 ms. The steps of 100 and
  // 400 reach these times in turn, so the permission change is logged first.
  geo.SendPosition({2.35, 48.85}, 500);
  geo.SetDenied(true, 100);
  clock.Step(100);
  EXPECT_TRUE(geo.IsDenied());
  clock.Step(400);
  ASSERT_EQ(log.Types(), (std::vector<std::string>{GeolocationEvent::PERMISSION_CHANGED, GeolocationEvent::UPDATE}));
  EXPECT_TRUE(log.ParamsAt<bool>(0));
  EXPECT_EQ(log.ParamsAt<GeoPosition>(1), (GeoPosition{2.35, 48.85}));
  // The interval is recorded as a floating-point number in text form, with six decimals.
  EXPECT_EQ(geo.script.CallsOf("RequestUpdates")[0].args[0], "1000.000000");
}
