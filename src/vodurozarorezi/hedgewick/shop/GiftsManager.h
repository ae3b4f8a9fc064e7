// The daily gift (a free spin of the wheel): available once every 24 hours after it was last
// taken (the save's Last24HoursGiftRedeemTime, 0 when never), with a local notification that
// announces the next one.
#pragma once

#include <string>

namespace vodurozarorezi::hedgewick::shop {

class GiftsManager {
 public:
  static constexpr double GIFT_PERIOD_MS = 86400000;
  static inline const std::string TITLE_KEY = "Local.Notification.24HoursGift.Title";
  static inline const std::string MESSAGE_KEY = "Local.Notification.24HoursGift.Message";

  // Never taken, or taken at least 24 hours ago (a time in the future is not).
  static bool Is24HoursGiftAvailable();
  // Stores now as the redeem time, saves the profile and schedules the reminder.
  static void Redeem24HoursGiftAvailable();
  // The reminder at the redeem time + 24 hours, or now + 24 hours when never taken or passed.
  static void Register24HoursLocalNotification();
  // The moment the next gift is available (an end time in ms since the epoch).
  static double Get24HoursGiftTimeLeft();
  static std::string Get24HoursGiftTimeLeftString();

 private:
  static constexpr int NotificationId24HoursGift = 10;
};

}  // namespace vodurozarorezi::hedgewick::shop
