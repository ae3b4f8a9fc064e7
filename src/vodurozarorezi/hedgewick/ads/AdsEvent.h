// The events of the ads facade and its bridges. A show ends for its caller with "ad_started" and
// then "ad_finish", each carrying the show's number (what ShowInterstitialAd returned), so that a
// caller never takes the result of another show for its own. "ad_finish" has params false when no
// ad started; otherwise it tells whether the network reported the ad watched to its end, the
// only case in which a rewarded video pays.
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::hedgewick::ads {

class AdsEvent : public platform::core::Event {
 public:
  static inline const std::string AD_STARTED = "ad_started";
  static inline const std::string AD_FINISH = "ad_finish";
  static inline const std::string AD_FAILTOLOAD = "ad_failtoload";
  static inline const std::string AD_REWARD = "ad_reward";

  explicit AdsEvent(std::string type, std::any params = {}) : Event(std::move(type), std::move(params)) {}

  // The facade's number of the show (0 on a bridge's own events).
  std::uint64_t showId = 0;
  // "ad_finish" after a shown ad: the network reported it watched to the end.
  bool watchedToEnd = false;

  // The show an event of the facade belongs to; 0 for any other event.
  static std::uint64_t ShowIdOf(const platform::core::Event& event);
  // An "ad_finish" whose ad was shown (params not false).
  static bool WasShown(const platform::core::Event& event);
  // An "ad_finish" whose ad was watched to its end: what a rewarded video pays for.
  static bool IsWatchedToEnd(const platform::core::Event& event);
};

}  // namespace vodurozarorezi::hedgewick::ads
