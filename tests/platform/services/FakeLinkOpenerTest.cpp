// The scripted link opener records each link and answers as set.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/services/fakes/FakeLinkOpener.h"

using namespace platform::services;
using fakes::Call;

TEST(FakeLinkOpener, RecordsAndAnswersAsSet) {
  services_test::ServiceClock clock;
  fakes::FakeLinkOpener links(clock.queue);
  EXPECT_TRUE(links.Open("mailto:help@example.org"));
  links.opens = false;
  EXPECT_FALSE(links.Open("https://example.org"));
  EXPECT_EQ(links.script.CountOf("Open"), 2u);
}
