// The daily gift.
#include "vodurozarorezi/hedgewick/shop/GiftsManager.h"

#include "platform/core/Clock.h"
#include "vodurozarorezi/hedgewick/shop/ShopServices.h"
#include "vodurozarorezi/hedgewick/shop/detail/LocalNotice.h"
#include "vodurozarorezi/utils/TimeString.h"

namespace vodurozarorezi::hedgewick::shop {

namespace {

// Works out from one stored redeem time whether the daily gift is due, when the next one comes and
// when to announce it. The time lives in the shop services, not here, and is compared with the
// platform clock in milliseconds. Redeeming stores it, saves the profile and then registers the
// reminder, which reads the time back.
double Now() { return platform::core::Clock::Current().DateMs(); }

double RedeemTime() {
  const auto services = ShopServices::Get();
  // No services reads as 0, the same as never taken, so Is24HoursGiftAvailable then answers true.
  return services ? services->Last24HoursGiftRedeemTime() : 0;
}

}  // namespace

bool GiftsManager::Is24HoursGiftAvailable() {
  const double redeemed = RedeemTime();
  if (!(redeemed > 0)) return true;
  const double since = Now() - redeemed;
  return since >= GIFT_PERIOD_MS;
}

void GiftsManager::Redeem24HoursGiftAvailable() {
  const auto services = ShopServices::Get();
  if (!services) return;
  // Must come before both calls below: the save has to contain the new time, and the reminder is
  // computed from it.
  services->SetLast24HoursGiftRedeemTime(Now());
  services->SaveProfile();
  Register24HoursLocalNotification();
}

void GiftsManager::Register24HoursLocalNotification() {
  const auto services = ShopServices::Get();
  if (!services) return;
  const double redeemed = services->Last24HoursGiftRedeemTime();
  const double now = Now();
  double fireTime = redeemed + GIFT_PERIOD_MS;
  // Keeps the reminder in the future: a moment that has passed, or is exactly now, is replaced by
  // a full period from now.
  if (!(redeemed > 0) || !(fireTime > now)) fireTime = now + GIFT_PERIOD_MS;
  detail::RegisterLocalNotification(services->LocalNotifications(), NotificationId24HoursGift, fireTime,
                                    detail::Text(TITLE_KEY), detail::Text(MESSAGE_KEY));
}

double GiftsManager::Get24HoursGiftTimeLeft() { return RedeemTime() + GIFT_PERIOD_MS; }

std::string GiftsManager::Get24HoursGiftTimeLeftString() {
  const auto text = utils::TimeString::GetTimeLeftString(Get24HoursGiftTimeLeft());
  // A missing or an empty text both fall back to the null text.
  return text && !text->empty() ? *text : utils::TimeString::GetNullTimeLeftString();
}

}  // namespace vodurozarorezi::hedgewick::shop
