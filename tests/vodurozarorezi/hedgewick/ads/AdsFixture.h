// The ads facade over two scripted video networks (and the banner network's on request), with
// the caller's view of each show: what it heard, when, and the touch switch.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/services/FakeAdNetwork.h"
#include "support/services/ServiceClockFixture.h"
#include "vodurozarorezi/hedgewick/ads/AdNetworkExtensions.h"
#include "vodurozarorezi/hedgewick/ads/AdType.h"
#include "vodurozarorezi/hedgewick/ads/AdsEvent.h"
#include "vodurozarorezi/hedgewick/ads/AdsManager.h"

namespace ads_test {

namespace ads = vodurozarorezi::hedgewick::ads;
using platform::services::fakes::Answer;
using platform::services::fakes::FakeAdNetwork;

// Tests script the fake networks, ask the facade for a show, advance time with Run and then
// compare what was heard.
class AdsFixture : public platform::services::fakes::ServiceClockFixture {
 protected:
  // The facade is static, so it is reset before the fakes are put in place; the Init calls made by
  // tests then find them.
  AdsFixture() {
    ads::AdsManager::Reset();
    auto& extensions = ads::AdNetworkExtensions::Current();
    extensions.vungle = vungle;
    extensions.appLovin = appLovin;
    extensions.adMob = adMob;
    ads::AdsManager::SetTouchSwitch([this](bool on) { touch = on; });
    for (const auto& type : {ads::AdsEvent::AD_STARTED, ads::AdsEvent::AD_FINISH}) {
      ads::AdsManager::addEventListener(type, [this](platform::core::Event& e) {
        // A finish is recorded with its outcome: "false" when no ad was shown, "watched" when it
        // ran to its end, "closed" when it was ended early. The three vectors grow together, so
        // one index means the same event in each.
        std::string line = e.type;
        if (e.type == ads::AdsEvent::AD_FINISH)
          line += !ads::AdsEvent::WasShown(e) ? " false" : ads::AdsEvent::IsWatchedToEnd(e) ? " watched" : " closed";
        heard.push_back(line);
        times.push_back(clock->NowMs());
        shows.push_back(ads::AdsEvent::ShowIdOf(e));
      });
    }
  }
  // The listeners and the touch switch capture this fixture, so the facade must drop them before
  // the members go.
  ~AdsFixture() override {
    ads::AdsManager::Reset();
    ads::AdNetworkExtensions::Current() = {};
  }
  // The game's two networks in their default order.
  void StartGameNetworks() {
    ads::AdsManager::InitVungle("vungle-app", {"HedgewickEndGame", "HedgewickFreeCoins", "HedgewickRewards"});
    ads::AdsManager::InitAppLovin("applovin-key");
    // The second argument makes this list the default one, used by shows that name no networks.
    ads::AdsManager::CreateAdNetworkList({"ad_vungle", "ad_applovin"}, true);
    Run(1000);  // the video network's configuration and subscriptions
  }
  // Without networks the default list is tried in order. Returns the number that the show's events
  // carry.
  std::uint64_t ShowVideo(const std::string& placement, ads::AdsManager::Names networks = std::nullopt) {
    return ads::AdsManager::ShowInterstitialAd(networks, std::vector<std::string>{ads::AdType::VIDEO}, placement);
  }

  // The fakes share the fixture's queue, so their delayed answers arrive as Run advances time.
  std::shared_ptr<FakeAdNetwork> vungle = std::make_shared<FakeAdNetwork>(queue);
  std::shared_ptr<FakeAdNetwork> appLovin = std::make_shared<FakeAdNetwork>(queue);
  std::shared_ptr<FakeAdNetwork> adMob = std::make_shared<FakeAdNetwork>(queue);
  std::vector<std::string> heard;
  std::vector<double> times;
  std::vector<std::uint64_t> shows;
  bool touch = true;
};

}  // namespace ads_test
