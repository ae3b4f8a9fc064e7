/*
 * Answers an interstitial request with AD_FINISH alone, through a zero-delay juggler call if there
 * is a juggler and otherwise before the request returns.
 */
#include "vodurozarorezi/hedgewick/app/NoAdsManager.h"

#include "platform/tween/Juggler.h"

namespace vodurozarorezi::hedgewick::app {

// A pending call captures this, so it must leave the juggler first.
NoAdsManager::~NoAdsManager() {
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveByOwner(this);
}

void NoAdsManager::ShowInterstitialAd(const std::string&, const std::string&) {
  auto finish = [this] { DispatchEventWith(AD_FINISH, false, false); };
  if (auto* juggler = platform::tween::Juggler::getInstance()) {
    juggler->DelayCall(finish, 0)->SetOwner(this);
  } else {
    finish();
  }
}

}  // namespace vodurozarorezi::hedgewick::app
