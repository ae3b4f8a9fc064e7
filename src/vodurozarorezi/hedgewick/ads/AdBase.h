// The base of every ad network bridge: the state machine the facade drives. A bridge is idle,
// loading (a load under way, cacheTry set), ready (an ad loaded and not shown), waiting to show
// (a show waits for its load), and idle again when the ad starts, finishes or fails, or the
// facade's limit resets it. Bridges translate their network's notifications into OnAdLoaded,
// OnAdReceived, OnAdFinished and OnAdFailedToLoad, which send "ad_started", "ad_finish" and
// "ad_failtoload" to the facade.
#pragma once

#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/hedgewick/ads/AdInterface.h"

namespace vodurozarorezi::hedgewick::ads {

class AdBase : public platform::core::EventDispatcher, public AdInterface {
 public:
  ~AdBase() override = default;

  bool IsCachePossible() const override { return isCachePossible; }
  bool CacheTry() const override { return cacheTry; }
  void SetCacheTry(bool value) { cacheTry = value; }
  const std::vector<std::string>& AdTypeSupported() const override { return adTypeSupported; }
  const std::string& AdTypeCached() const { return adTypeCached; }
  const std::string& AdTypeToUse() const { return adTypeToUse; }
  const std::string& PlacementId() const { return placementId; }
  bool IsInterstitialReady() const { return isInterstitialReady; }
  // The network's extension started.
  bool IsStarted() const { return isInit; }

  // The registry name; none in the base.
  virtual std::string AdName() const { return {}; }
  // The base step of a load request: records the type and marks a load asked for (and under
  // way once started). A bridge asks its network to load first, then runs this.
  void CacheNextInterstitial(const std::string& type, const std::string& placement) override;
  // Drops a waiting show, the ready mark and a load under way; with dispatch, sends "ad_finish".
  void OnAdFinished(bool dispatch) override;
  virtual void OnAdLoaded();
  // Sends "ad_started"; a bridge's override runs this first and then has its network show the ad.
  virtual void OnAdReceived();
  virtual void OnAdFailedToLoad();
  void ShowInterstitialPub(const std::string& type, const std::string& placement) override;
  // The show waiting for a load no longer waits: the load, when it comes, only marks it ready.
  void CancelWaitingShow() { startInterstitialOnLoad = false; }

 protected:
  // The network's completion (or reward) notice for the ad on show.
  void MarkWatchedToEnd() { watchedToEnd = true; }

  bool isInit = false;
  bool isLoadingInterstitial = false;
  bool isInterstitialReady = false;
  bool startInterstitialOnLoad = false;
  bool isCachePossible = true;
  bool cacheTry = false;
  std::vector<std::string> adTypeSupported;
  std::string adTypeCached;
  std::string adTypeToUse;
  std::string placementId;

 private:
  bool watchedToEnd = false;
};

}  // namespace vodurozarorezi::hedgewick::ads
