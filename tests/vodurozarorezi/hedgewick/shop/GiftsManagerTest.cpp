/*
 * Checks the daily gift: when it can be taken, what taking it records, and when its reminder is
 * due. The manager's methods are static and reach the gift time, the profile saves and the
 * notifications through the installed shop services. The tests therefore set the gift time in the
 * fake, move the manual clock and read the fake's records afterwards.
 */
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "vodurozarorezi/hedgewick/shop/GiftsManager.h"

namespace vodurozarorezi::hedgewick::shop {
namespace {

constexpr double DAY = GiftsManager::GIFT_PERIOD_MS;
constexpr int GIFT_ID = 10;

class GiftsManagerTest : public ShopFixture {
 protected:
  // Notices carry their fire time in seconds while the clock counts milliseconds, hence the factor
  // 1000. The result is -1 if no gift reminder is scheduled.
  double ReminderAt() const {
    const auto& s = services->notifications.scheduled;
    return s.count(GIFT_ID) ? s.at(GIFT_ID).fireTimeSeconds * 1000 : -1;
  }
};

TEST_F(GiftsManagerTest, Availability) {
  struct Case {
    const char* name;
    double takenAgo;  // 0: never taken
    bool available;
  };
  // Since 0 already stands for never taken, the "just now" case uses a tiny non-zero age. The
  // period is inclusive: exactly one day is enough.
  for (const Case& c :
       {Case{"never taken", 0, true}, Case{"exactly a day ago", DAY, true}, Case{"a millisecond short", DAY - 1, false},
        Case{"just now", 1e-9, false}, Case{"in the future", -5000, false}, Case{"two days ago", 2 * DAY, true}}) {
    services->giftTime = c.takenAgo == 0 ? 0 : Now() - c.takenAgo;
    EXPECT_EQ(GiftsManager::Is24HoursGiftAvailable(), c.available) << c.name;
  }
  services->giftTime = Now() + 5000;
  // The gift time lies 5000 ms ahead, so the wait is DAY + 5000 in all. This step stops one
  // millisecond short of it.
  clock->Advance(DAY + 4999);
  EXPECT_FALSE(GiftsManager::Is24HoursGiftAvailable()) << "a future time counts from itself";
  clock->Advance(1);
  EXPECT_TRUE(GiftsManager::Is24HoursGiftAvailable());
}

TEST_F(GiftsManagerTest, RedeemingStoresSavesAndSchedulesTheReminder) {
  GiftsManager::Redeem24HoursGiftAvailable();
  EXPECT_EQ(services->giftTime, Now());
  EXPECT_EQ(services->saves, 1);
  EXPECT_FALSE(GiftsManager::Is24HoursGiftAvailable());
  EXPECT_EQ(ReminderAt(), Now() + DAY);
  const auto& notice = services->notifications.scheduled.at(GIFT_ID);
  EXPECT_EQ(notice.title, GiftsManager::TITLE_KEY);
  EXPECT_EQ(notice.message, GiftsManager::MESSAGE_KEY);
  EXPECT_EQ(GiftsManager::Get24HoursGiftTimeLeft(), Now() + DAY) << "an end time";
}

TEST_F(GiftsManagerTest, TheReminderIsNeverInThePast) {
  struct Case {
    const char* name;
    double takenAgo;
    double dueIn;
  };
  // The reminder is due one day after the gift was taken. After 30 hours that moment is 6 hours
  // past, so it is set a full day from now, as for a gift never taken.
  for (const Case& c : {Case{"never taken", 0, DAY}, Case{"taken 2 hours ago", 7200000, DAY - 7200000},
                        Case{"taken 30 hours ago", 30 * 3600000.0, DAY}}) {
    services->giftTime = c.takenAgo == 0 ? 0 : Now() - c.takenAgo;
    GiftsManager::Register24HoursLocalNotification();
    EXPECT_EQ(ReminderAt(), Now() + c.dueIn) << c.name;
  }
  // Every registration cancels first, even when nothing is scheduled yet, so three calls leave
  // three cancels and one notice.
  EXPECT_EQ(services->notifications.script.CountOf("Cancel"), 3u) << "each replaces the one before";
  EXPECT_EQ(services->notifications.scheduled.size(), 1u);
}

TEST_F(GiftsManagerTest, TimeLeftText) {
  services->giftTime = Now() - DAY;
  EXPECT_FALSE(GiftsManager::Get24HoursGiftTimeLeftString().empty()) << "no time left still shows a text";
  services->giftTime = Now();
  EXPECT_FALSE(GiftsManager::Get24HoursGiftTimeLeftString().empty());
}

TEST_F(GiftsManagerTest, WithoutServicesTheGiftIsOfferedButNotRecorded) {
  // The fixture still holds the fake after this, so the test can check that nothing reached it.
  ShopServices::Install({});
  EXPECT_TRUE(GiftsManager::Is24HoursGiftAvailable());
  GiftsManager::Redeem24HoursGiftAvailable();
  GiftsManager::Register24HoursLocalNotification();
  EXPECT_TRUE(services->notifications.scheduled.empty());
  EXPECT_EQ(services->saves, 0);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::shop
