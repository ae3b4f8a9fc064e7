/*
 * Reads ads events through the base event type: the casts let a listener pass in another event and
 * get 0 or false.
 */
#include "vodurozarorezi/hedgewick/ads/AdsEvent.h"

namespace vodurozarorezi::hedgewick::ads {

std::uint64_t AdsEvent::ShowIdOf(const platform::core::Event& event) {
  const auto* ads = dynamic_cast<const AdsEvent*>(&event);
  return ads != nullptr ? ads->showId : 0;
}

bool AdsEvent::WasShown(const platform::core::Event& event) {
  const auto* flag = event.Params<bool>();
  // Missing params count as shown; only an explicit false marks a show without an ad.
  return event.type == AD_FINISH && !(flag != nullptr && !*flag);
}

bool AdsEvent::IsWatchedToEnd(const platform::core::Event& event) {
  const auto* ads = dynamic_cast<const AdsEvent*>(&event);
  return ads != nullptr && WasShown(event) && ads->watchedToEnd;
}

}  // namespace vodurozarorezi::hedgewick::ads
