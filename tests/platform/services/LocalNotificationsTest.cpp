// Local notifications: schedule, replace and cancel persisted; due ones shown as banners.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/services/local/LocalNotifications.h"
#include "support/services/MemoryServiceStore.h"

using namespace platform::services;
using local::LocalNotifications;

namespace {
// The store and clock outlive the service objects that tests create, so building a second service
// on them stands for a restart of the game.
struct LocalNotes : ::testing::Test {
  services_test::ServiceClock clock;
  MemoryServiceStore store;
  services_test::HeadlessOverlay overlay{clock.queue};
  // Due times are given in seconds, while the clock counts milliseconds.
  double nowSeconds() { return clock.Clock().DateMs() / 1000; }
};
}  // namespace

TEST_F(LocalNotes, ScheduleReplaceAndCancelSurviveARestart) {
  {
    // The inner scope destroys this service, so whatever the next one lists has come from the
    // store.
    LocalNotifications notes(store, overlay.layer, clock.queue);
    notes.Schedule({10, nowSeconds() + 86400, "Gift", "Your gift is ready", 1});
    // The same id replaces the pending entry, so id 10 ends up with only the "Sooner" message.
    notes.Schedule({10, nowSeconds() + 3600, "Gift", "Sooner", 1});
    notes.Schedule({2, nowSeconds() + 288000, "Come back", "We miss you", 1});
    notes.Schedule({3, nowSeconds() + 640800, "Come back", "Still here", 1});
    notes.Cancel(3);
    notes.Cancel(99);  // nothing pending under that id
  }
  LocalNotifications notes(store, overlay.layer, clock.queue);
  auto all = notes.Scheduled();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all.at(10).message, "Sooner");
  EXPECT_EQ(all.at(2).title, "Come back");
}

TEST_F(LocalNotes, DueNotificationShowsAsABannerAndIsForgotten) {
  LocalNotifications notes(store, overlay.layer, clock.queue);
  notes.Schedule({7, nowSeconds() + 5, "Upgrade complete", "Your trap is ready", 1});
  notes.Schedule({8, nowSeconds() + 60, "Later", "", 1});
  // Four of the five seconds pass without a banner; the next one makes the notification due.
  clock.Step(4000);
  EXPECT_EQ(notes.Banner(), nullptr);
  clock.Step(1000);
  ASSERT_NE(notes.Banner(), nullptr);
  // A shown notification leaves the schedule, so it won't appear again after a restart. Id 8, due
  // at 60 seconds, stays.
  EXPECT_EQ(notes.Scheduled().size(), 1u);
  EXPECT_TRUE(notes.Scheduled().contains(8));
  // The banner goes away by itself within four seconds, without a tap.
  clock.Step(4000);
  EXPECT_EQ(notes.Banner(), nullptr);
}

TEST_F(LocalNotes, ANotificationThatCameDueWhileTheGameWasClosedShowsAtStart) {
  {
    LocalNotifications notes(store, overlay.layer, clock.queue);
    notes.Schedule({10, nowSeconds() + 10, "Gift", "Ready", 1});
  }
  // Sixty seconds pass while no service exists, so the entry is 50 seconds overdue when the next
  // one is built. It must still be shown, not dropped as too old.
  clock.Clock().Advance(60000);
  LocalNotifications notes(store, overlay.layer, clock.queue);
  clock.Step(1000);
  EXPECT_NE(notes.Banner(), nullptr);
  EXPECT_TRUE(notes.Scheduled().empty());
}
